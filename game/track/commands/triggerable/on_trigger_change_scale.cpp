/*
 * Scales the racer's root over time once the tweens already on it are stopped, and can then send
 * the racer back to its line's height through its Jumpable.
 */
#include "game/track/commands/triggerable/on_trigger_change_scale.h"

#include "engine/tweens/tweens.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/players/jumping/jumpable.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void OnTriggerChangeScale::Register(engine::TypeRegistry& types) {
  types.Add<OnTriggerChangeScale>("OnTriggerChangeScale", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_targetScale", &OnTriggerChangeScale::_targetScale, "local scale of the racer's root at the end")
      .Field("_time", &OnTriggerChangeScale::_time, "seconds of the change")
      .Field("_resetYPosition", &OnTriggerChangeScale::_resetYPosition, "bring the racer back to its start line's height");
}

void OnTriggerChangeScale::Execute(Components::Triggerable& invoker) {
  engine::SceneObject& racer = RacerRoot(invoker);
  engine::Tweens& tweens = invoker.World().Tweens();
  // Has to come before Scale: called after it, the kill would stop the new scale tween as well.
  tweens.Kill(racer);
  tweens.Scale(racer, _targetScale, _time);
  if (!_resetYPosition) return;
  // Jumpable is looked up on the collider's own object, not on the root being scaled; without one
  // the height is left alone.
  if (auto* jumpable = OnTarget<Components::Jumpable>(invoker)) jumpable->ResetY();
}

}  // namespace GameLogic::Commands::Triggerable
