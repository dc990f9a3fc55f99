#include "game/track/commands/transformations/move_object_view_at_delta.h"
#include "engine/tweens/tweens.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"
#include "game/players/views/view.h"

namespace GameLogic::Commands::Transformations {

void MoveObjectViewAtDelta::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectViewAtDelta>("MoveObjectViewAtDelta", "GameLogic.Commands.Transformations")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_deltaPosition", &MoveObjectViewAtDelta::_deltaPosition, "world offset")
      .Field("_time", &MoveObjectViewAtDelta::_time, "seconds of the move");
}

void MoveObjectViewAtDelta::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  auto* view = baseObject.Component<Components::View>();
  if (!view) return;
  engine::SceneObject& parent = Components::RequiredField(view->ViewParent(), *view, "_viewParent");
  baseObject.World().Tweens().Move(parent, parent.GetTransform().Position() + _deltaPosition, _time);
}

}  // namespace GameLogic::Commands::Transformations
