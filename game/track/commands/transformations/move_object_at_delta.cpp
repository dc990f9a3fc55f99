/*
 * Picks the base object's own scene object for the move that AMoveAtDelta carries out; the offset
 * and time fields are registered by that base class.
 */
#include "game/track/commands/transformations/move_object_at_delta.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Commands::Transformations {

void MoveObjectAtDelta::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectAtDelta>("MoveObjectAtDelta", "GameLogic.Commands.Transformations").Base<AMoveAtDelta>();
}

engine::SceneObject* MoveObjectAtDelta::Moved(GameCore::BaseObjects::BaseObject& baseObject) const {
  return &baseObject.Object();
}

}  // namespace GameLogic::Commands::Transformations
