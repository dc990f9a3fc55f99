/*
 * Passes a trigger name to the view data of a base object. It works like SetTargetAnimTrigger, but
 * starts from the object it is given instead of a zone's collider.
 */
#include "game/track/commands/view/set_view_anim_trigger.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/view.h"
#include "game/players/views/view_data.h"

namespace GameLogic::Commands::View {

void SetViewAnimTrigger::Register(engine::TypeRegistry& types) {
  types.Add<SetViewAnimTrigger>("SetViewAnimTrigger", "GameLogic.Commands.View")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_trigger", &SetViewAnimTrigger::_trigger, "the animation trigger's name");
}

void SetViewAnimTrigger::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  auto* view = baseObject.Component<Components::View>();
  if (!view) return;
  // View data that is missing or already gone makes this a quiet no-op.
  if (auto* data = view->ViewData().Lock()) data->SetAnimTrigger(_trigger);
}

}  // namespace GameLogic::Commands::View
