// Plays a sound.
#pragma once

#include "game/audio/sound_entry.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
// A forward declaration is enough here because Register takes the registry by reference; the
// source file includes type_builder.h for the calls on it.
class TypeRegistry;
}

namespace GameLogic::Commands::Sounds {

class PlaySoundCommand : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  Pelk::Audio::SoundEntry _soundEntry;
};

}  // namespace GameLogic::Commands::Sounds
