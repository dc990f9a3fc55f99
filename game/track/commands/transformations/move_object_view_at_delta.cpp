/*
 * Picks the view parent as the object that AMoveAtDelta moves, so the command shifts the look and
 * leaves the base object's own transform alone.
 */
#include "game/track/commands/transformations/move_object_view_at_delta.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"
#include "game/players/views/view.h"

namespace GameLogic::Commands::Transformations {

void MoveObjectViewAtDelta::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectViewAtDelta>("MoveObjectViewAtDelta", "GameLogic.Commands.Transformations").Base<AMoveAtDelta>();
}

engine::SceneObject* MoveObjectViewAtDelta::Moved(GameCore::BaseObjects::BaseObject& baseObject) const {
  auto* view = baseObject.Component<Components::View>();
  if (!view) return nullptr;
  // Only an absent view gives nullptr and thus no move; the view parent is fetched as a required
  // field.
  return &Components::RequiredField(view->ViewParent(), *view, "_viewParent");
}

}  // namespace GameLogic::Commands::Transformations
