/*
 * Carries a racer by running one routine that copies a point's position to the racer's root each
 * frame. Both public follow calls go through StartFollow, which stops the old routine before
 * starting the next. The same cancel is reached from enabling, disabling and the Jumpable's
 * start-jump list, so a follow cannot run on into a jump arc.
 */
#include "game/players/followers/point_follower.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void PointFollower::Register(engine::TypeRegistry& types) {
  types.Add<PointFollower>("PointFollower", "GameLogic.Components").Base<GameCore::BaseObjects::BaseComponent>();
}

void PointFollower::Init() {
  BaseComponent::Init();
  Jumpable* jumpable = Container().Get().Component<Jumpable>();
  if (!jumpable)
    throw engine::MissingReferenceError(
        engine::ComponentFault(*this, "its base object has no Jumpable to end follows on a jump"));
  // Jump runs this list before it creates its tween, so the follow has let go of the racer by the
  // time the arc begins.
  jumpable->StartJump().Insert(&_cancelOnJump);
  _jumpable = jumpable;
}

void PointFollower::EnableObject() {
  BaseComponent::EnableObject();
  CancelFollow();
}

void PointFollower::DisableObject() {
  BaseComponent::DisableObject();
  CancelFollow();
}

void PointFollower::OnDestroyed() {
  // The Jumpable may be destroyed first; its list is then gone too and there is nothing to leave.
  if (Jumpable* jumpable = _jumpable.Lock()) jumpable->StartJump().Remove(&_cancelOnJump);
}

void PointFollower::Follow(engine::Transform& _followPoint, float followTime) {
  StartFollow(_followPoint, followTime, false);
}

void PointFollower::FollowY(engine::Transform& _followPoint, float followTime) {
  StartFollow(_followPoint, followTime, true);
}

void PointFollower::CancelFollow() { StopRoutine(_worker); }

void PointFollower::StartFollow(engine::Transform& point, float followTime, bool heightOnly) {
  // Without this the old routine would keep writing the racer's position alongside the new one.
  CancelFollow();
  // The point is passed as a handle to its object, since it may be destroyed between two frames of
  // the routine.
  _worker = StartRoutine(FollowRoutine(point.Object(), followTime, heightOnly));
}

engine::Routine PointFollower::FollowRoutine(engine::Handle<engine::SceneObject> point, float followTime,
                                             bool heightOnly) {
  const engine::Time& time = World().Time();
  const double start = time.GameTime();
  // Frame steps that add up to the follow time still follow on that frame (1 µs of slack
  // absorbs the float sums), so a follow of 0 places the racer once and ends the frame after.
  const double end = start + followTime + 1e-6;
  while (true) {
    const engine::SceneObject* target = point.Lock();
    // Both tests come before the move, so a follow that ends leaves the racer where the previous
    // frame put it.
    if (!target || time.GameTime() > end) co_return;
    engine::Transform& racer = Container().Get().Object().GetTransform();
    engine::Vec3 position = target->GetTransform().Position();
    if (heightOnly) position = engine::Vec3(racer.Position().x, position.y, racer.Position().z);
    racer.SetPosition(position);
    co_await engine::WaitFrame();
  }
}

}  // namespace GameLogic::Components
