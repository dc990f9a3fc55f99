/*
 * Plays the sound that fits the player-lost flag at each show, then turns to the background music.
 */
#include "game/screens/result/result_screen_sound.h"

#include "engine/content/type_builder.h"
#include "game/audio/background_sound_controller.h"
#include "game/players/views/required_field.h"

namespace UILogic::ResultScreen {

using GameLogic::Components::RequiredField;

void ResultScreenSound::Register(engine::TypeRegistry& types) {
  types.Add<ResultScreenSound>("ResultScreenSound", "UILogic.ResultScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_isPlayerLost", &ResultScreenSound::_isPlayerLost, "the player-lost flag")
      .Field("_backgroundSound", &ResultScreenSound::_backgroundSound, "the music player")
      .Field("_lost", &ResultScreenSound::_lost, "the loss sound")
      .Field("_won", &ResultScreenSound::_won, "the win sound");
}

void ResultScreenSound::Show() {
  ScreenLogicExtension::Show();
  (_isPlayerLost.Value() ? _lost : _won).Play(World());
  // This follows as soon as Play returns; no wait for the end of the sting is made here. A missing
  // music player faults only after the sting has been asked for.
  RequiredField(_backgroundSound, *this, "_backgroundSound").PlayBetweenRace();
}

}  // namespace UILogic::ResultScreen
