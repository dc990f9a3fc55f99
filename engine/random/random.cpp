#include "engine/random/random.h"

#include <algorithm>

namespace engine {

uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Draws below 2^64 mod span would make the low values likelier; they are drawn again.
  const uint64_t threshold = (0 - span) % span;
  uint64_t x = Next();
  while (x < threshold) x = Next();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

float Random::Range(float min, float max) {
  // 24 bits over 2^24 - 1: evenly spaced steps from exactly 0 to exactly 1.
  constexpr float kTop = static_cast<float>((1u << 24) - 1);
  const float v = static_cast<float>(Next() >> 40) / kTop;
  if (v == 1.0f) return max;
  // Separate statements: a compiler may fuse one expression into a multiply-add, which
  // rounds differently from one platform to the next. Weighting the ends (instead of
  // min + (max - min) * v) cannot overflow for wide ranges.
  const float fromMin = min * (1.0f - v);
  const float fromMax = max * v;
  const float x = fromMin + fromMax;
  return std::clamp(x, std::min(min, max), std::max(min, max));
}

}  // namespace engine
