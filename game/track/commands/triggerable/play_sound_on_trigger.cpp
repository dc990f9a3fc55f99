/*
 * Adds only the sound itself to the throttled base command, whose Execute makes the checks and
 * then calls Play.
 */
#include "game/track/commands/triggerable/play_sound_on_trigger.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void PlaySoundOnTrigger::Register(engine::TypeRegistry& types) {
  types.Add<PlaySoundOnTrigger>("PlaySoundOnTrigger", "GameLogic.Commands.Triggerable")
      .Base<ThrottledSoundCommand>()
      .Field("_soundEntry", &PlaySoundOnTrigger::_soundEntry, "the sound");
}

// No position is passed, so the zone's base object is not needed here.
void PlaySoundOnTrigger::Play(Components::Triggerable& invoker) { _soundEntry.Play(invoker.World()); }

}  // namespace GameLogic::Commands::Triggerable
