// Shows the base object's activator group for _lifeTime seconds.
#pragma once

#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Other {

class ActivateObjectGroupOnTime : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  float _lifeTime = 0.0f;
};

}  // namespace GameLogic::Commands::Other
