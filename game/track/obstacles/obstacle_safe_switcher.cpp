/*
 * Flips the obstacle's ObstacleIdentity between safe and dangerous from one routine. Init looks
 * the identity up on the base object, enabling starts the routine afresh and disabling stops it.
 * The routine writes the end of each timed wait to _switchAt before it waits, and SecondsToSwitch
 * compares that with the same game clock.
 */
#include "game/track/obstacles/obstacle_safe_switcher.h"
#include <algorithm>
#include <limits>

#include "engine/random/random.h"
#include "engine/time/time.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void ObstacleSafeSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<ObstacleSafeSwitcher>("ObstacleSafeSwitcher", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("SafeTime", &ObstacleSafeSwitcher::SafeTime, "seconds of every safe period")
      .Field("DangerousTime", &ObstacleSafeSwitcher::DangerousTime, "seconds of every dangerous period")
      .Field("MinRandomStartDelay", &ObstacleSafeSwitcher::MinRandomStartDelay,
             "least seconds added to the first period only")
      .Field("MaxRandomStartDelay", &ObstacleSafeSwitcher::MaxRandomStartDelay,
             "most seconds added to the first period only")
      .Method("StopWorker", &ObstacleSafeSwitcher::StopWorker);
}

void ObstacleSafeSwitcher::Init() {
  BaseComponent::Init();
  _identity = Container().Get().Component<ObstacleIdentity>();
}

void ObstacleSafeSwitcher::EnableObject() {
  BaseComponent::EnableObject();
  // Stopping first keeps two routines from flipping the same state. Without an identity none
  // starts, and SecondsToSwitch keeps giving its huge number.
  StopWorker();
  if (ObstacleIdentity* identity = _identity.Lock()) _worker = StartRoutine(Switching(*identity));
}

void ObstacleSafeSwitcher::DisableObject() {
  StopWorker();
  BaseComponent::DisableObject();
}

float ObstacleSafeSwitcher::SecondsToSwitch() const {
  if (!_worker.IsRunning()) return std::numeric_limits<float>::max();
  // Clamped because the planned moment can pass before the flip, as when a disabled base object
  // component holds the loop.
  return static_cast<float>(std::max(0.0, _switchAt - World().Time().GameTime()));
}

void ObstacleSafeSwitcher::StopWorker() { StopRoutine(_worker); }

engine::Routine ObstacleSafeSwitcher::Switching(engine::Handle<ObstacleIdentity> identity) {
  // One wait for the first period, so the delay adds no frame of its own.
  const float startDelay = World().Random().Range(MinRandomStartDelay.Value(), MaxRandomStartDelay.Value());
  // A safe obstacle with SafeTime 2 and a delay of 0.5, started at 10, first flips at 12.5.
  _switchAt = World().Time().GameTime() + PeriodOf(identity->IsSafe()) + startDelay;
  co_await engine::WaitSeconds(PeriodOf(identity->IsSafe()) + startDelay);
  const engine::Handle<GameCore::BaseObjects::BaseObject> obstacle = Container();
  // Both may be destroyed during a wait, so they are checked after each one.
  while (!identity.IsMissing() && !obstacle.IsMissing()) {
    // Disabling the base object stops this routine; a base object component disabled on its
    // own only holds the blinking until it is enabled again.
    if (!obstacle->IsActiveAndEnabled()) {
      co_await engine::WaitFrame();
      continue;
    }
    // The flip comes first, so the period read below is the new state's.
    identity->SetState(!identity->IsSafe());
    _switchAt = World().Time().GameTime() + PeriodOf(identity->IsSafe());
    co_await engine::WaitSeconds(PeriodOf(identity->IsSafe()));
  }
}

}  // namespace GameLogic::Components
