/*
 * Ties a trigger zone to an obstacle's safe or dangerous state. Init subscribes member commands to
 * the obstacle's state events, and those commands call RestartCollider, SafeCollider or
 * UnSafeCollider; OnDestroyed takes them off again. Entries take a separate path: OnTriggerEntered
 * asks the obstacle for its state at that moment and runs the matching command list.
 */
#include "game/track/obstacles/safe_unsafe_triggerable.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void SafeUnsafeTriggerable::Register(engine::TypeRegistry& types) {
  types.Add<SafeUnsafeTriggerable>("SafeUnsafeTriggerable", "GameLogic.Components")
      .Base<Triggerable>()
      .Field("_safeCommads", &SafeUnsafeTriggerable::_safeCommads,
             "trigger commands run on every entry while the obstacle is safe, whoever enters")
      .Field("_dangerousCommands", &SafeUnsafeTriggerable::_dangerousCommands,
             "trigger commands run on every entry while the obstacle is dangerous, whoever enters")
      .Field("_identity", &SafeUnsafeTriggerable::_identity, "the obstacle whose state picks the list")
      .Field("_collider", &SafeUnsafeTriggerable::_collider, "the zone's collider, restarted on the way into danger")
      .Field("_unsafeCollider", &SafeUnsafeTriggerable::_unsafeCollider, "on only while dangerous (with _switchColliders)")
      .Field("_safeCollider", &SafeUnsafeTriggerable::_safeCollider, "on only while safe (with _switchColliders)")
      .Field("_updateCollider", &SafeUnsafeTriggerable::_updateCollider,
             "restart _collider every time the obstacle turns dangerous")
      .Field("_switchColliders", &SafeUnsafeTriggerable::_switchColliders,
             "swap _safeCollider and _unsafeCollider with the state")
      .Method("RestartCollider", &SafeUnsafeTriggerable::RestartCollider)
      .Method("SafeCollider", &SafeUnsafeTriggerable::SafeCollider)
      .Method("UnSafeCollider", &SafeUnsafeTriggerable::UnSafeCollider);
}

void SafeUnsafeTriggerable::Init() {
  Triggerable::Init();
  // With both flags off nothing is subscribed, and the identity is not needed until something
  // enters.
  if (!_updateCollider && !_switchColliders) return;
  ObstacleIdentity& identity = Identity();
  if (_updateCollider) identity.OnBecomeDangerous().Insert(&_restartOnDanger);
  if (_switchColliders) {
    identity.OnBecomeSafe().Insert(&_safeColliderOnSafe);
    identity.OnBecomeDangerous().Insert(&_unsafeColliderOnDanger);
  }
}

void SafeUnsafeTriggerable::OnDestroyed() {
  // The obstacle may outlive its zone; it must not call into a destroyed one.
  if (ObstacleIdentity* identity = _identity.Lock()) {
    // All three are removed without looking at the flags, so a flag changed since Init leaves no
    // command behind.
    identity->OnBecomeDangerous().Remove(&_restartOnDanger);
    identity->OnBecomeSafe().Remove(&_safeColliderOnSafe);
    identity->OnBecomeDangerous().Remove(&_unsafeColliderOnDanger);
  }
  Triggerable::OnDestroyed();
}

void SafeUnsafeTriggerable::OnTriggerEntered(engine::Collider& other) {
  // Set with no check on who entered, since the state list runs for any collider.
  SetTarget(other);
  Triggerable::OnTriggerEntered(other);
  // The state is read after the base entry, so a change made by the entry commands already decides
  // which list runs.
  RunCommands(Identity().IsSafe() ? _safeCommads : _dangerousCommands);
}

void SafeUnsafeTriggerable::RestartCollider() {
  engine::Collider& collider = RequiredField(_collider, *this, "_collider");
  collider.SetEnabled(false);
  collider.SetEnabled(true);
}

void SafeUnsafeTriggerable::SafeCollider() {
  // The old collider goes off before the new one comes on, so the swap itself never leaves both
  // enabled.
  RequiredField(_unsafeCollider, *this, "_unsafeCollider").SetEnabled(false);
  RequiredField(_safeCollider, *this, "_safeCollider").SetEnabled(true);
}

void SafeUnsafeTriggerable::UnSafeCollider() {
  RequiredField(_safeCollider, *this, "_safeCollider").SetEnabled(false);
  RequiredField(_unsafeCollider, *this, "_unsafeCollider").SetEnabled(true);
}

// Throws engine::MissingReferenceError when no obstacle is set, so callers need no null check.
ObstacleIdentity& SafeUnsafeTriggerable::Identity() const { return RequiredField(_identity, *this, "_identity"); }

}  // namespace GameLogic::Components
