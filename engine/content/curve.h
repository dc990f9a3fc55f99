// A keyframed float curve: keys of time, value and in/out tangents, evaluated by cubic
// Hermite interpolation between neighbouring keys and held flat before the first and after
// the last key. Designers set curves on fields; animation evaluates them.
#pragma once

#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
  bool operator==(const CurveKey&) const = default;
};

class Curve {
 public:
  Curve() = default;
  // Keys in increasing time order.
  explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

  const std::vector<CurveKey>& Keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys) { keys_ = std::move(keys); }
  // 0 for a curve without keys.
  float Evaluate(float time) const;

  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
