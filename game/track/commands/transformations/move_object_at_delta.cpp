#include "game/track/commands/transformations/move_object_at_delta.h"
#include "engine/tweens/tweens.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Commands::Transformations {

void MoveObjectAtDelta::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectAtDelta>("MoveObjectAtDelta", "GameLogic.Commands.Transformations")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_deltaPosition", &MoveObjectAtDelta::_deltaPosition, "world offset")
      .Field("_time", &MoveObjectAtDelta::_time, "seconds of the move");
}

void MoveObjectAtDelta::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  engine::SceneObject& object = baseObject.Object();
  baseObject.World().Tweens().Move(object, object.GetTransform().Position() + _deltaPosition, _time);
}

}  // namespace GameLogic::Commands::Transformations
