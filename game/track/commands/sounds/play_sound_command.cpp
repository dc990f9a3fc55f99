/*
 * Plays the configured sound without a position, unlike PlayRangedSoundCommand: the base object
 * serves only to reach the world, so where it stands has no influence on the call.
 */
#include "game/track/commands/sounds/play_sound_command.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Commands::Sounds {

void PlaySoundCommand::Register(engine::TypeRegistry& types) {
  types.Add<PlaySoundCommand>("PlaySoundCommand", "GameLogic.Commands.Sounds")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_soundEntry", &PlaySoundCommand::_soundEntry, "the sound");
}

void PlaySoundCommand::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  _soundEntry.Play(baseObject.World());
}

}  // namespace GameLogic::Commands::Sounds
