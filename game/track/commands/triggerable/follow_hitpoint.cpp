/*
 * Makes a racer ride along with a zone: Execute creates a point under the zone's object, puts it
 * where the racer is, and has the racer's PointFollower follow it for _followTime seconds.
 */
#include "game/track/commands/triggerable/follow_hitpoint.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/players/followers/point_follower.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void FollowHitpoint::Register(engine::TypeRegistry& types) {
  types.Add<FollowHitpoint>("FollowHitpoint", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_followTime", &FollowHitpoint::_followTime, "seconds the racer rides along");
}

void FollowHitpoint::Execute(Components::Triggerable& invoker) {
  auto* follower = OnTarget<Components::PointFollower>(invoker);
  if (!follower) return;
  engine::SceneObject& zone = ZoneObject(invoker).Object();
  engine::SceneObject& point = invoker.World().CreateObject("FollowPoint", &zone.GetTransform());
  // Placed at the racer's own position so that the ride starts without a jump; from then on the
  // zone's movement carries the point.
  point.GetTransform().SetPosition(RacerRoot(invoker).GetTransform().Position());
  follower->Follow(point.GetTransform(), _followTime);
}

}  // namespace GameLogic::Commands::Triggerable
