// Lets a racer be carried: for a short time the racer's root is glued to a moving point (or
// only takes its height), until the time is up, the point is gone, or the racer jumps. It
// sits on the racer's collider object, where the zones' commands find it; the follow points
// are made and owned by those commands.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/players/jumping/jumpable.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace GameLogic::Components {

class PointFollower : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Replace the running follow, if any: the racer's root takes the point's world position
  // (Follow) or only its world Y (FollowY) every frame for followTime seconds of game time,
  // starting at once.
  void Follow(engine::Transform& _followPoint, float followTime);
  void FollowY(engine::Transform& _followPoint, float followTime);
  void CancelFollow();

  // Joins the racer's Jumpable start-jump list, so any jump ends a follow; a racer without a
  // Jumpable is a configuration fault (engine::MissingReferenceError).
  void Init() override;
  void EnableObject() override;
  void DisableObject() override;
  // Leaves the start-jump list, which would otherwise hold a dangling command.
  void OnDestroyed() override;

 private:
  void StartFollow(engine::Transform& point, float followTime, bool heightOnly);
  engine::Routine FollowRoutine(engine::Handle<engine::SceneObject> point, float followTime, bool heightOnly);

  engine::Routine _worker;
  engine::Handle<Jumpable> _jumpable;
  GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand _cancelOnJump{[this] { CancelFollow(); }};
};

}  // namespace GameLogic::Components
