/*
 * Displaces the object's local position by a fading two-axis oscillation. GenerateImpulse stores
 * the rest position and start time, LateUpdate recomputes the offset from the elapsed time through
 * Apply, and Settle puts the object back when time runs out or the component is disabled.
 */
#include "sdk/camera/camera_shake_impulse.h"

#include <cmath>
#include <numbers>

#include "engine/content/type_builder.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace sdk {

void CameraShakeImpulse::Register(engine::TypeRegistry& types) {
  types.Add<CameraShakeImpulse>("CameraShakeImpulse", "Sdk.Camera")
      .Field("_amplitude", &CameraShakeImpulse::_amplitude, "displacement in metres at the moment of the impulse")
      .Field("_duration", &CameraShakeImpulse::_duration, "seconds of game time until the shake has died away")
      .Field("_frequency", &CameraShakeImpulse::_frequency, "oscillations per second")
      .Method("GenerateImpulse", &CameraShakeImpulse::GenerateImpulse);
}

void CameraShakeImpulse::GenerateImpulse() {
  if (!IsActiveAndEnabled()) return;
  // Captured only when still: during a shake the position already holds an offset, and taking that
  // as rest would leave the object displaced for good.
  if (!shaking_) rest_ = GetTransform().LocalPosition();
  shaking_ = true;
  startTime_ = World().Time().GameTime();
  Apply();
}

void CameraShakeImpulse::LateUpdate() {
  if (shaking_) Apply();
}

void CameraShakeImpulse::OnDisabled() {
  if (shaking_) Settle();
}

void CameraShakeImpulse::Apply() {
  const double t = World().Time().GameTime() - startTime_;
  // Tested before the division below, so a zero duration settles at once.
  if (t >= _duration) {
    Settle();
    return;
  }
  // Two cosines of unrelated rates, both away from zero at t = 0, under a quadratic fade.
  const double fade = 1.0 - t / _duration;
  // With the defaults, at t = 0.2 the fade is 0.5 and the strength 0.25 * 0.25 = 0.0625.
  const double strength = _amplitude * fade * fade;
  const double phase = 2.0 * std::numbers::pi * _frequency * t;
  offset_ = engine::Vec3(static_cast<float>(strength * std::cos(phase)),
                         static_cast<float>(strength * std::cos(1.3 * phase + 1.1)), 0.0f);
  GetTransform().SetLocalPosition(rest_ + offset_);
}

void CameraShakeImpulse::Settle() {
  shaking_ = false;
  offset_ = engine::Vec3(0.0f);
  GetTransform().SetLocalPosition(rest_);
}

}  // namespace sdk
