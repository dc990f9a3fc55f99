// The camera package's shake impulse source. GenerateImpulse starts a shake that moves this
// component's object away from its rest position and dies away within `_duration` seconds of
// game time, ending exactly at rest. Deterministic: the offset is a function of the time
// since the impulse alone.
//
// It sets its object's local position, so it belongs on an object nothing else moves during a
// shake: a child of the object the camera follower moves (the lens under the camera rig).
// Offset() is there for a follower that would rather add the shake itself.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class TypeRegistry;
}

namespace sdk {

class CameraShakeImpulse : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Starts a shake (restarts one under way) from the current position; ignored while the
  // component is not active and enabled, as it could not bring the object back.
  void GenerateImpulse();
  bool IsShaking() const { return shaking_; }
  // The shake's displacement from the rest position this frame; zero when still.
  const engine::Vec3& Offset() const { return offset_; }

  void LateUpdate() override;
  void OnDisabled() override;

 private:
  void Apply();
  void Settle();

  float _amplitude = 0.25f;  // metres, at the moment of the impulse
  float _duration = 0.4f;    // seconds of game time until the shake has died away
  float _frequency = 18.0f;  // oscillations per second

  bool shaking_ = false;
  double startTime_ = 0.0;
  engine::Vec3 rest_{0.0f};
  engine::Vec3 offset_{0.0f};
};

}  // namespace sdk
