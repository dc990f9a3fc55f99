// Plays a track sound from the base object's position, heard near the player only.
#pragma once

#include "game/audio/proximity_sound_entry.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Sounds {

class PlayRangedSoundCommand : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  Audio::ProximitySoundEntry _soundEntry;
};

}  // namespace GameLogic::Commands::Sounds
