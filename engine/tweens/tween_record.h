// One tween's state inside Tweens: what it changes, its timing and its callbacks.
// Records are pooled by Tweens and reused; a generation count tells a reused record apart
// from the tween an old handle points at.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/tweens/ease.h"

namespace engine {

enum class TweenKind : uint8_t { Move, LocalMove, MoveY, Scale, Jump, PunchPosition, PunchScale, Float };

struct TweenRecord {
  // Reads the start value from the target: at creation, or when its delay ends.
  void ReadStart();
  // Writes the value at eased progress `p`; `atEnd` writes the exact end value instead.
  void Apply(float p, bool atEnd);

  Handle<SceneObject> target;  // the key of the tween, and its liveness
  TweenKind kind = TweenKind::Move;
  Ease ease = Ease::OutQuad;
  uint32_t generation = 0;
  bool inUse = false;
  bool started = false;   // start value read, delay over
  bool advanced = false;  // has counted time at least once
  bool killed = false;
  bool finished = false;
  bool unscaled = false;  // counts real time
  uint64_t bornFrame = 0;  // a tween counts time from the frame after the one it was made in
  float duration = 0.0f;
  float delay = 0.0f;  // what is left of it
  double elapsed = 0.0;
  Vec3 start{0.0f};
  Vec3 end{0.0f};  // the punch vector for punches; x holds the value for floats
  float height = 0.0f;
  int jumps = 1;
  float oscillations = 1.0f;
  float elasticity = 1.0f;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
};

}  // namespace engine
