/*
 * Switches between music and countdown sounds, with _current as the position in the list.
 * StartCounterSound rewinds it and plays the first sound itself, so later ticks need PlayNext
 * alone; another start would begin the sequence again.
 */
#include "game/screens/round/anim_music_linker.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "game/audio/background_sound_controller.h"
#include "game/players/views/required_field.h"

namespace UILogic::OnRoundScreen {

using GameLogic::Components::RequiredField;

void AnimMusicLinker::Register(engine::TypeRegistry& types) {
  types.Add<AnimMusicLinker>("AnimMusicLinker", "UILogic.OnRoundScreen")
      .Field("_backgroundSound", &AnimMusicLinker::_backgroundSound, "the music player")
      .Field("_entrys", &AnimMusicLinker::_entrys, "the countdown sounds, in order")
      .Field("_current", &AnimMusicLinker::_current, "index of the next countdown sound")
      .Method("OnCounter", &AnimMusicLinker::OnCounter)
      .Method("StartCounterSound", &AnimMusicLinker::StartCounterSound)
      .Method("PlayNext", &AnimMusicLinker::PlayNext)
      .Method("OnEndCounter", &AnimMusicLinker::OnEndCounter);
}

void AnimMusicLinker::OnCounter() { StartCounterSound(); }

void AnimMusicLinker::StartCounterSound() {
  RequiredField(_backgroundSound, *this, "_backgroundSound").StopSound();
  _current = 0;
  PlayNext();
}

void AnimMusicLinker::PlayNext() {
  if (!_entrys.empty()) {
    // With 3 sounds, _current 0, 1 and 2 play in turn, and 3 or more plays index 2 again. A
    // negative value counts as 0. The empty check above keeps size() - 1 from wrapping around.
    const size_t index = std::min(static_cast<size_t>(std::max(_current, 0)), _entrys.size() - 1);
    _entrys[index].Play(World());
  }
  ++_current;
}

void AnimMusicLinker::OnEndCounter() { RequiredField(_backgroundSound, *this, "_backgroundSound").PlayRace(); }

}  // namespace UILogic::OnRoundScreen
