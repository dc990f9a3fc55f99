/*
 * Ties a racer's height to a zone for a while. Execute creates a point under the zone's object or
 * its view parent, sets it to the contact height, lets the racer's PointFollower follow it in y
 * only, and starts RemovePoint to clean it up.
 */
#include "game/track/commands/triggerable/follow_hitpoint_height.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/players/followers/point_follower.h"
#include "game/players/views/view.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void FollowHitpointHeight::Register(engine::TypeRegistry& types) {
  types.Add<FollowHitpointHeight>("FollowHitpointHeight", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_followTime", &FollowHitpointHeight::_followTime, "seconds the racer's height follows the point")
      .Field("_followAtView", &FollowHitpointHeight::_followAtView, "make the point under the zone's view parent instead of its base object");
}

void FollowHitpointHeight::Execute(Components::Triggerable& invoker) {
  auto* follower = OnTarget<Components::PointFollower>(invoker);
  if (!follower) return;
  GameCore::BaseObjects::BaseObject& zone = ZoneObject(invoker);
  engine::Transform* parent = &zone.Object().GetTransform();
  if (_followAtView) {
    auto* view = zone.Component<Components::View>();
    if (!view || view->ViewParent().IsMissing())
      throw engine::MissingReferenceError("command '" + Path() + "': zone '" + zone.Object().Name() +
                                          "' has no view parent to follow at");
    parent = &view->ViewParent()->GetTransform();
  }
  engine::Collider& target = *invoker.Target();
  engine::Transform* zoneParent = invoker.GetTransform().Parent();
  // The height is measured from the trigger's parent, or from the trigger itself when it has no
  // parent.
  const engine::Vec3 reference = (zoneParent ? *zoneParent : invoker.GetTransform()).Position();
  const engine::Vec3 racer = follower->Container().Get().Object().GetTransform().Position();
  engine::SceneObject& point = invoker.World().CreateObject("FollowHeightPoint", parent);
  // Only y comes from the collider: for an upright box reaching from y 2 to 4 and a reference at y
  // 1, the point gets y 2.
  point.GetTransform().SetPosition(engine::Vec3(racer.x, target.ClosestPoint(reference).y, racer.z));
  follower->FollowY(point.GetTransform(), _followTime);
  // The extra 0.04 seconds keep the point in place until the follow time has run out.
  invoker.StartRoutine(RemovePoint(point, _followTime + 0.04f));
}

// Takes a handle by value because the point may be destroyed with its parent during the wait; Lock
// then gives null and nothing is left to do.
engine::Routine FollowHitpointHeight::RemovePoint(engine::Handle<engine::SceneObject> point, float after) {
  co_await engine::WaitSeconds(after);
  if (engine::SceneObject* p = point.Lock()) p->World().Destroy(*p);
}

}  // namespace GameLogic::Commands::Triggerable
