// The trigger zone of an obstacle that switches between safe and dangerous. Besides the plain
// zone's entry (racer check, entry commands, OnEnter) every entry runs the list of the
// obstacle's current state, for any collider: the state list is the obstacle's, not the
// racer's. On the way into danger the zone can restart its collider, so a racer already
// standing inside is met again, and can swap a safe collider for a dangerous one.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/track/zones/triggerable.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class SafeUnsafeTriggerable : public Triggerable {
 public:
  static void Register(engine::TypeRegistry& types);

  // Off and on again in one call: colliders inside enter anew at the next physics step.
  void RestartCollider();
  void SafeCollider();
  void UnSafeCollider();

  void Init() override;
  void OnDestroyed() override;
  void OnTriggerEntered(engine::Collider& other) override;

 private:
  ObstacleIdentity& Identity() const;

  std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>> _safeCommads;
  std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>> _dangerousCommands;
  engine::Handle<ObstacleIdentity> _identity;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::Collider> _unsafeCollider;
  engine::Handle<engine::Collider> _safeCollider;
  bool _updateCollider = true;
  bool _switchColliders = false;

  using Action = GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
  Action _restartOnDanger{[this] { RestartCollider(); }};
  Action _safeColliderOnSafe{[this] { SafeCollider(); }};
  Action _unsafeColliderOnDanger{[this] { UnSafeCollider(); }};
};

}  // namespace GameLogic::Components
