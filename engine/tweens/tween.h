// Handle to one tween of a world's Tweens. Cheap to copy; once the tween has ended (completed,
// killed or its target destroyed) every call on the handle does nothing, even when Tweens
// has reused the tween's storage for a newer one.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tweens/ease.h"

namespace engine {

class Tweens;
struct TweenRecord;

class Tween {
 public:
  Tween() = default;

  // Out-quad unless set.
  Tween& SetEase(Ease ease);
  // Waits `seconds` of game time (real time when unscaled) before starting, and reads the start value then. Only a
  // tween that has not counted any time yet takes a delay.
  Tween& SetDelay(float seconds);
  // Counts real time instead of game time (delay included), so the tween runs on while the
  // time scale is 0: the motion of screens shown during a pause.
  Tween& SetUnscaledTime(bool unscaled);
  // Runs once when the tween reaches its end; never when it is killed or its target is gone.
  // A callback holding no more than two pointers is stored without a heap allocation.
  Tween& OnComplete(std::function<void()> callback);
  // Stops the tween where it is, without completing it.
  void Kill();
  // True while the tween runs or waits for its delay.
  bool IsActive() const;

 private:
  friend class Tweens;
  Tween(Tweens& owner, uint32_t slot, uint32_t generation) : owner_(&owner), slot_(slot), generation_(generation) {}
  // The record while the tween can still be changed, else nullptr.
  TweenRecord* Editable() const;

  Tweens* owner_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
