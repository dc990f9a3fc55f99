// World-space shapes built by hand, for the shape and sweep tests.
#pragma once

#include "engine/physics/world_shape.h"

namespace engine::test {

inline WorldShape Sphere(Vec3 center, float radius) {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

inline WorldShape Box(Vec3 center, Vec3 half, Vec3 eulerDegrees = Vec3(0.0f)) {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = center;
  s.halfExtents = half;
  s.axes = glm::mat3_cast(QuatFromEuler(eulerDegrees));
  return s;
}

}  // namespace engine::test
