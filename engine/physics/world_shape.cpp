#include "engine/physics/world_shape.h"

#include <cmath>

namespace engine {

namespace {

using Kind = WorldShape::Kind;

float DistanceSquared(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d);
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  const float reach = a.radius + b.radius;
  return DistanceSquared(a.center, b.center) <= reach * reach;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
  if (!box.aligned)
    return DistanceSquared(ClosestPointOn(box, sphere.center), sphere.center) <= sphere.radius * sphere.radius;
  // The same sums as through the box's axes, without multiplying by their ones and zeros.
  float d2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float clamped = glm::clamp(sphere.center[i] - box.center[i], -box.halfExtents[i], box.halfExtents[i]);
    const float d = (box.center[i] + clamped) - sphere.center[i];
    d2 += d * d;
  }
  return d2 <= sphere.radius * sphere.radius;
}

// Half the length of the box's projection on `axis` (scaled by the axis' length).
float ProjectedRadius(const WorldShape& box, const Vec3& axis) {
  return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axis test over the 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const Vec3 offset = b.center - a.center;
  const auto separates = [&](const Vec3& axis) {
    return std::abs(glm::dot(offset, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
  };
  for (int i = 0; i < 3; ++i)
    if (separates(a.axes[i]) || separates(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      // Parallel edges give no new axis; the face normals have covered that direction.
      if (glm::dot(axis, axis) < 1e-10f) continue;
      if (separates(axis)) return false;
    }
  return true;
}

}  // namespace

Aabb BoundsOf(const WorldShape& shape) {
  Vec3 extent;
  if (shape.kind == Kind::Sphere) {
    extent = Vec3(shape.radius);
  } else if (shape.aligned) {
    extent = shape.halfExtents;
  } else {
    for (int i = 0; i < 3; ++i)
      extent[i] = std::abs(shape.axes[0][i]) * shape.halfExtents.x + std::abs(shape.axes[1][i]) * shape.halfExtents.y +
                  std::abs(shape.axes[2][i]) * shape.halfExtents.z;
  }
  return {shape.center - extent, shape.center + extent};
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == Kind::Sphere) return b.kind == Kind::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
  return b.kind == Kind::Sphere ? SphereBox(b, a) : BoxBox(a, b);
}

Vec3 ClosestPointOn(const WorldShape& shape, const Vec3& point) {
  const Vec3 offset = point - shape.center;
  if (shape.kind == Kind::Sphere) {
    const float d2 = glm::dot(offset, offset);
    if (d2 <= shape.radius * shape.radius) return point;
    return shape.center + offset * (shape.radius / std::sqrt(d2));
  }
  Vec3 nearest = shape.center;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float along = glm::dot(offset, shape.axes[i]);
    const float clamped = glm::clamp(along, -shape.halfExtents[i], shape.halfExtents[i]);
    inside = inside && along == clamped;
    nearest += clamped * shape.axes[i];
  }
  // Rebuilding an inside point from its box coordinates would round it off.
  return inside ? point : nearest;
}

}  // namespace engine
