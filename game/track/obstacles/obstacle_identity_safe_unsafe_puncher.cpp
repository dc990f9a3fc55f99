/*
 * Runs a timed pulse on an obstacle: wait _safeTime, set it dangerous, wait _unsafeTime, set it
 * safe. Punch starts the pulse afresh, and CancelPunch ends it and sets the obstacle safe. The
 * pulse writes the time of its next switch to _switchAt, from which SecondsToSwitch works out the
 * time left.
 */
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"

#include <algorithm>
#include <limits>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void ObstacleIdentitySafeUnsafePuncher::Register(engine::TypeRegistry& types) {
  types.Add<ObstacleIdentitySafeUnsafePuncher>("ObstacleIdentitySafeUnsafePuncher", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_safeTime", &ObstacleIdentitySafeUnsafePuncher::_safeTime,
             "seconds from the punch until the obstacle turns dangerous")
      .Field("_unsafeTime", &ObstacleIdentitySafeUnsafePuncher::_unsafeTime, "seconds the obstacle stays dangerous")
      .Method("Punch", &ObstacleIdentitySafeUnsafePuncher::Punch)
      .Method("CancelPunch", &ObstacleIdentitySafeUnsafePuncher::CancelPunch);
}

void ObstacleIdentitySafeUnsafePuncher::Init() {
  BaseComponent::Init();
  // A missing ObstacleIdentity is not reported here; Identity throws at the first Punch or
  // CancelPunch.
  _identity = Container().Get().Component<ObstacleIdentity>();
}

// Ends the pulse but leaves the obstacle's state as it is.
void ObstacleIdentitySafeUnsafePuncher::OnDisabled() { StopRoutine(_worker); }

void ObstacleIdentitySafeUnsafePuncher::Punch() {
  // Resolved first, so a missing identity throws before a running pulse is stopped.
  ObstacleIdentity& identity = Identity();
  // Without this, two pulses would switch the same obstacle and overwrite each other's _switchAt.
  StopRoutine(_worker);
  _worker = StartRoutine(Pulse(identity));
}

void ObstacleIdentitySafeUnsafePuncher::CancelPunch() {
  // Stopped before the state is set, so the old pulse cannot turn the obstacle dangerous
  // afterwards.
  StopRoutine(_worker);
  Identity().SetState(true);
}

float ObstacleIdentitySafeUnsafePuncher::SecondsToSwitch() const {
  // With no pulse running, _switchAt is out of date; the largest float stands for no switch ahead.
  if (!_worker.IsRunning()) return std::numeric_limits<float>::max();
  // Punched at 10 with a _safeTime of 2, it gives 0.5 at 11.5. The clamp keeps it at 0 when the
  // time has passed but the pulse has not resumed yet.
  return static_cast<float>(std::max(0.0, _switchAt - World().Time().GameTime()));
}

// Takes a handle because the identity can be destroyed during a wait; it is tested again after
// each one.
engine::Routine ObstacleIdentitySafeUnsafePuncher::Pulse(engine::Handle<ObstacleIdentity> identity) {
  _switchAt = World().Time().GameTime() + _safeTime.Value();
  co_await engine::WaitSeconds(_safeTime.Value());
  if (identity.IsMissing()) co_return;
  identity->SetState(false);
  // Counted from the clock now, not from the old _switchAt, because the wait may have ended a
  // little late.
  _switchAt = World().Time().GameTime() + _unsafeTime.Value();
  co_await engine::WaitSeconds(_unsafeTime.Value());
  if (identity.IsMissing()) co_return;
  identity->SetState(true);
}

ObstacleIdentity& ObstacleIdentitySafeUnsafePuncher::Identity() const {
  if (ObstacleIdentity* identity = _identity.Lock()) return *identity;
  throw engine::MissingReferenceError("ObstacleIdentitySafeUnsafePuncher on '" + Object().Name() +
                                      "': its base object has no ObstacleIdentity");
}

}  // namespace GameLogic::Components
