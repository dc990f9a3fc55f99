/*
 * Passes a trigger name to the view data of the racer that entered. The path runs from the
 * collider's object to its View and on to the ViewData, and ends quietly where a link is missing.
 */
#include "game/track/commands/triggerable/set_target_anim_trigger.h"

#include "engine/content/type_builder.h"
#include "game/players/views/view.h"
#include "game/players/views/view_data.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void SetTargetAnimTrigger::Register(engine::TypeRegistry& types) {
  types.Add<SetTargetAnimTrigger>("SetTargetAnimTrigger", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_trigger", &SetTargetAnimTrigger::_trigger, "the animation trigger's name");
}

void SetTargetAnimTrigger::Execute(Components::Triggerable& invoker) {
  auto* view = OnTarget<Components::View>(invoker);
  if (!view) return;
  // The View can be there while its data is not; the trigger is then dropped, not kept for later.
  if (auto* data = view->ViewData().Lock()) data->SetAnimTrigger(_trigger);
}

}  // namespace GameLogic::Commands::Triggerable
