/*
 * Tweens the racer's root to the position of the zone's object plus a designer offset. The end
 * point is worked out once, on entry, so a zone that moves during the tween is not chased.
 */
#include "game/track/commands/triggerable/move_object_on_enter.h"
#include "engine/tweens/tweens.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void MoveObjectOnEnter::Register(engine::TypeRegistry& types) {
  types.Add<MoveObjectOnEnter>("MoveObjectOnEnter", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_relativeTranslation", &MoveObjectOnEnter::_relativeTranslation, "offset from the zone's object, world axes")
      .Field("_time", &MoveObjectOnEnter::_time, "seconds of the move");
}

void MoveObjectOnEnter::Execute(Components::Triggerable& invoker) {
  // World axes: a zone at (0, 1, 5) with an offset of (0, 2, 0) gives (0, 3, 5), however the zone
  // is turned.
  const engine::Vec3 end = ZoneObject(invoker).Object().GetTransform().Position() + _relativeTranslation;
  invoker.World().Tweens().Move(RacerRoot(invoker), end, _time);
}

}  // namespace GameLogic::Commands::Triggerable
