/*
 * Evaluates one easing curve for a progress value the caller keeps in [0, 1]; nothing is clamped
 * here, and Tweens skips the call at the end, using exactly 1.
 */
#include "engine/tweens/ease.h"

namespace engine {

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::OutBack: {
      // The usual overshoot constant: about 10% past the end.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1.0f;
      // At t = 0, u is -1 and the terms give 1 - 2.70158 + 1.70158 = 0.
      return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace engine
