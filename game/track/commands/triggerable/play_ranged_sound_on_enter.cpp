/*
 * Plays its sound at the place where the zone's object stands at that moment. The base class runs
 * the racer and time checks in Execute and calls Play once they pass.
 */
#include "game/track/commands/triggerable/play_ranged_sound_on_enter.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void PlayRangedSoundOnEnter::Register(engine::TypeRegistry& types) {
  types.Add<PlayRangedSoundOnEnter>("PlayRangedSoundOnEnter", "GameLogic.Commands.Triggerable")
      .Base<ThrottledSoundCommand>()
      .Field("_soundEntry", &PlayRangedSoundOnEnter::_soundEntry, "the sound, heard from the zone's object");
}

// ZoneObject throws when the zone has no base object.
void PlayRangedSoundOnEnter::Play(Components::Triggerable& invoker) { _soundEntry.Play(invoker.World(), ZoneObject(invoker).Object().GetTransform().Position()); }

}  // namespace GameLogic::Commands::Triggerable
