#include "engine/physics/sphere_sweep.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The times along the ray spent inside a convex piece, narrowed by each clip.
struct Span {
  float enter = -kInfinity;
  float exit = kInfinity;
  bool Empty() const { return enter > exit; }
  void Clear() { enter = kInfinity, exit = -kInfinity; }
};

// Keeps the times when origin + t * direction lies in [low, high].
void ClipSlab(Span& span, float origin, float direction, float low, float high) {
  if (direction == 0.0f) {
    if (origin < low || origin > high) span.Clear();
    return;
  }
  float t0 = (low - origin) / direction;
  float t1 = (high - origin) / direction;
  if (t0 > t1) std::swap(t0, t1);
  span.enter = std::max(span.enter, t0);
  span.exit = std::min(span.exit, t1);
}

// Keeps the times when |offset + t * direction| <= radius (a disc or a ball). The
// discriminant comes from the distance between the line and the centre, not from b² - ac,
// which cancels badly in floats when the centre is far compared with the radius.
template <class V>
void ClipBall(Span& span, const V& offset, const V& direction, float radius) {
  const float a = glm::dot(direction, direction);
  if (a == 0.0f) {
    if (glm::dot(offset, offset) > radius * radius) span.Clear();
    return;
  }
  const float b = glm::dot(offset, direction);
  const V perpendicular = offset - (b / a) * direction;
  const float disc = a * (radius * radius - glm::dot(perpendicular, perpendicular));
  if (disc < 0.0f) {
    span.Clear();
    return;
  }
  const float root = std::sqrt(disc);
  span.enter = std::max(span.enter, (-b - root) / a);
  span.exit = std::min(span.exit, (-b + root) / a);
}

std::optional<float> EntryOf(const Span& span) {
  if (span.Empty() || span.exit < 0.0f) return std::nullopt;
  return std::max(span.enter, 0.0f);
}

std::optional<float> SweepAgainstSphere(const Vec3& origin, float radius, const Vec3& direction,
                                        const WorldShape& target) {
  const Vec3 offset = origin - target.center;
  const float reach = radius + target.radius;
  if (glm::dot(offset, offset) <= reach * reach) return std::nullopt;
  Span span;
  ClipBall(span, offset, direction, reach);
  return EntryOf(span);
}

// The swept volume of the box is the box rounded by the radius: the union of the box grown
// along each axis alone, a cylinder around each edge and a ball at each corner. The ray's
// first entry into that union is the earliest entry into any of the pieces.
std::optional<float> SweepAgainstBox(const Vec3& origin, float radius, const Vec3& direction,
                                     const WorldShape& target) {
  Vec3 from, along;
  for (int i = 0; i < 3; ++i) {
    from[i] = glm::dot(origin - target.center, target.axes[i]);
    along[i] = glm::dot(direction, target.axes[i]);
  }
  const Vec3 half = target.halfExtents;
  const Vec3 nearest = glm::clamp(from, -half, half);
  if (glm::dot(from - nearest, from - nearest) <= radius * radius) return std::nullopt;

  Span grown;
  for (int i = 0; i < 3; ++i) ClipSlab(grown, from[i], along[i], -half[i] - radius, half[i] + radius);
  if (!EntryOf(grown)) return std::nullopt;

  float best = kInfinity;
  const auto consider = [&](const Span& span) {
    if (const auto t = EntryOf(span)) best = std::min(best, *t);
  };
  for (int k = 0; k < 3; ++k) {
    Span face;
    for (int i = 0; i < 3; ++i) {
      const float extent = half[i] + (i == k ? radius : 0.0f);
      ClipSlab(face, from[i], along[i], -extent, extent);
    }
    consider(face);
  }
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    for (const float si : {-1.0f, 1.0f})
      for (const float sj : {-1.0f, 1.0f}) {
        Span edge;
        ClipSlab(edge, from[k], along[k], -half[k], half[k]);
        ClipBall(edge, Vec2(from[i] - si * half[i], from[j] - sj * half[j]), Vec2(along[i], along[j]), radius);
        consider(edge);
      }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 at((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z);
    Span ball;
    ClipBall(ball, from - at, along, radius);
    consider(ball);
  }
  if (best == kInfinity) return std::nullopt;
  return best;
}

}  // namespace

std::optional<float> SweepSphere(const Vec3& origin, float radius, const Vec3& direction, const WorldShape& target) {
  if (target.kind == WorldShape::Kind::Sphere) return SweepAgainstSphere(origin, radius, direction, target);
  return SweepAgainstBox(origin, radius, direction, target);
}

}  // namespace engine
