// The world-space shape of a collider at one moment, and the exact geometry physics needs on
// it: bounds, overlap tests and closest points. Touching counts as overlapping.
#pragma once

#include "engine/math/math.h"

namespace engine {

// Axis-aligned bounds in world space.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// A sphere (center, radius) or an oriented box (center, unit axes as the columns of `axes`,
// half extents along them).
struct WorldShape {
  enum class Kind { Sphere, Box };
  Kind kind = Kind::Sphere;
  Vec3 center{0.0f};
  float radius = 0.0f;
  glm::mat3 axes{1.0f};
  Vec3 halfExtents{0.0f};
  bool aligned = false;  // a box whose axes are the world's: cheaper to test
};

Aabb BoundsOf(const WorldShape& shape);
inline bool Overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}
bool Overlaps(const WorldShape& a, const WorldShape& b);
// The point of `shape` nearest to `point`: the point itself when it lies inside.
Vec3 ClosestPointOn(const WorldShape& shape, const Vec3& point);

}  // namespace engine
