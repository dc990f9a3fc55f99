// The command asset that asks a racer to jump; put into a tap list it makes the player hop.
// Created in the editor under "Game/Commands/Jumpable/Jump".
#pragma once

#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Jumpable {

class JumpCommand : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  // Jumps when the racer has a Jumpable whose CanJump is true; otherwise nothing.
  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;
};

}  // namespace GameLogic::Commands::Jumpable
