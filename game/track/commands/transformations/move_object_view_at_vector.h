// Moves the base object's look (its view parent) to a local position, optionally stopping
// the look's running moves first.
#pragma once

#include "engine/math/math.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Transformations {

class MoveObjectViewAtVector : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  engine::Vec3 _localPosition{0.0f};
  float _time = 0.0f;
  bool _killTweens = false;
};

}  // namespace GameLogic::Commands::Transformations
