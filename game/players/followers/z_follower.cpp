/*
 * Moves a label towards its racer with one routine that closes a fixed fraction of the remaining
 * gap per frame. StartFollow links both ends first, so that the racer's destruction can reach the
 * label, then snaps the label into place and starts the routine.
 */
#include "game/players/followers/z_follower.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/followers/z_followable.h"

namespace GameLogic::Components {

void ZFollower::Register(engine::TypeRegistry& types) {
  types.Add<ZFollower>("ZFollower", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_target", &ZFollower::_target, "the racer followed; set by StartFollow")
      .Field("_lerpCoeff", &ZFollower::_lerpCoeff, "fraction of the way to the racer covered each frame", 0.0f, 1.0f)
      .Method("StopWorker", &ZFollower::StopWorker);
}

void ZFollower::StartFollow(ZFollowable& target) {
  StopWorker();
  target.Link(*this);
  // The snap leaves no gap at the start, so the label does not glide in from where it was created.
  Container().Get().Object().GetTransform().SetPosition(target.Container().Get().Object().GetTransform().Position());
  _worker = StartRoutine(FollowRoutine(target));
}

void ZFollower::StopWorker() { StopRoutine(_worker); }

engine::Routine ZFollower::FollowRoutine(ZFollowable& followable) {
  _target = followable;
  const engine::Handle<engine::SceneObject> label = Container().Get().Object();
  const engine::Handle<engine::SceneObject> racer = followable.Container().Get().Object();
  while (true) {
    engine::Transform& from = label.Get().GetTransform();
    const engine::Vec3 position = from.Position();
    // At 0.8 a gap of 10 shrinks to 2, then to 0.4; a coefficient of 1 closes it in one frame and
    // 0 leaves the label still.
    from.SetPosition(position + (racer.Get().GetTransform().Position() - position) * _lerpCoeff);
    co_await engine::WaitFrame();
  }
}

}  // namespace GameLogic::Components
