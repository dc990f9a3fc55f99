// Seeded random numbers with the engine's ranges. The generator is splitmix64 and the
// mappings to ranges are our own integer and IEEE float arithmetic, so one seed gives the
// same sequence on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  // Restarts the sequence of `seed`.
  void Seed(uint64_t seed) { state_ = seed; }
  // Integer from min inclusive to max exclusive, every value equally likely; min when
  // max <= min.
  int Range(int min, int max);
  // Float from min to max, both inclusive (either order).
  float Range(float min, float max);
  // Float in [0, 1], both inclusive.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t Next();

  uint64_t state_;
};

}  // namespace engine
