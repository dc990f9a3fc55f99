// Fires an animation trigger on the base object's look.
#pragma once

#include <string>

#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::View {

class SetViewAnimTrigger : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  std::string _trigger;
};

}  // namespace GameLogic::Commands::View
