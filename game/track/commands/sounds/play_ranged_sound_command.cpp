/*
 * Plays the configured sound at a place in the world: Execute takes the world and the position
 * from the base object and leaves the rest to the sound entry.
 */
#include "game/track/commands/sounds/play_ranged_sound_command.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Commands::Sounds {

void PlayRangedSoundCommand::Register(engine::TypeRegistry& types) {
  types.Add<PlayRangedSoundCommand>("PlayRangedSoundCommand", "GameLogic.Commands.Sounds")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_soundEntry", &PlayRangedSoundCommand::_soundEntry, "the sound, heard from the base object");
}

void PlayRangedSoundCommand::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  // The position is read anew at each execution, so one asset can serve objects in different
  // places.
  _soundEntry.Play(baseObject.World(), baseObject.Object().GetTransform().Position());
}

}  // namespace GameLogic::Commands::Sounds
