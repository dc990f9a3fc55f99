/*
 * Tweens the view parent of a base object to a fixed local position, and does nothing for a base
 * object without a view. Because the target is absolute, repeated runs aim at the same place,
 * whereas the delta commands start from the current position each time.
 */
#include "game/track/commands/transformations/move_object_view_at_vector.h"

#include "engine/tweens/tweens.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"
#include "game/players/views/view.h"

namespace GameLogic::Commands::Transformations {

void MoveObjectViewAtVector::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectViewAtVector>("MoveObjectViewAtVector", "GameLogic.Commands.Transformations")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_localPosition", &MoveObjectViewAtVector::_localPosition, "local position at the end")
      .Field("_time", &MoveObjectViewAtVector::_time, "seconds of the move")
      .Field("_killTweens", &MoveObjectViewAtVector::_killTweens, "stop the view parent's tweens first, where they are");
}

void MoveObjectViewAtVector::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  auto* view = baseObject.Component<Components::View>();
  if (!view) return;
  engine::SceneObject& parent = Components::RequiredField(view->ViewParent(), *view, "_viewParent");
  engine::Tweens& tweens = baseObject.World().Tweens();
  // Must come before LocalMove: killing the parent's tweens afterwards would stop the new move as
  // well.
  if (_killTweens) tweens.Kill(parent);
  tweens.LocalMove(parent, _localPosition, _time);
}

}  // namespace GameLogic::Commands::Transformations
