/*
 * Offers Play to bindings by name; each call plays the configured entry in the component's own
 * world and keeps no state here.
 */
#include "game/screens/main/play_sound_on_button.h"

#include "engine/content/type_builder.h"

namespace UILogic {

void PlaySoundOnButton::Register(engine::TypeRegistry& types) {
  types.Add<PlaySoundOnButton>("PlaySoundOnButton", "UILogic")
      .Field("_soundEntry", &PlaySoundOnButton::_soundEntry, "the sound to play")
      .Method("Play", &PlaySoundOnButton::Play);
}

void PlaySoundOnButton::Play() { _soundEntry.Play(World()); }

}  // namespace UILogic
