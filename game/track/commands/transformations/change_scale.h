// Scales the base object (a racer squashed, a pad growing); with _checkCanMove only a racer
// that may move.
#pragma once

#include "engine/math/math.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Transformations {

class ChangeScale : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  engine::Vec3 _targetScale{1.0f};
  float _duration = 0.0f;
  bool _checkCanMove = false;
};

}  // namespace GameLogic::Commands::Transformations
