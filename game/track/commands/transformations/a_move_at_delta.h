// A move tween of one object of the base object by a world offset over a time, with no
// snapping; the commands made from it differ only in which object they move.
#pragma once

#include "engine/math/math.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace GameLogic::Commands::Transformations {

class AMoveAtDelta : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) final;

 protected:
  // The object moved, or nullptr to move nothing.
  virtual engine::SceneObject* Moved(GameCore::BaseObjects::BaseObject& baseObject) const = 0;

 private:
  engine::Vec3 _deltaPosition{0.0f};
  float _time = 0.0f;
};

}  // namespace GameLogic::Commands::Transformations
