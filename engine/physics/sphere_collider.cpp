/*
 * Stores a sphere in local space and derives its world shape on request, from the transform as it
 * stands at that moment.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/content/type_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/transform.h"

namespace engine {

void SphereCollider::Register(TypeRegistry& types) {
  types.Add<SphereCollider>("SphereCollider", "Engine")
      .Base<Collider>()
      .Field("center", &SphereCollider::center_, "centre in the object's local space")
      .Field("radius", &SphereCollider::radius_, "radius before the object's scale");
}

void SphereCollider::SetRadius(float radius) {
  // NaN would pass the comparison with zero, so isfinite has to catch it; a throw leaves the old
  // radius.
  if (!std::isfinite(radius) || radius < 0.0f)
    throw std::invalid_argument("SphereCollider radius must be finite and at least 0, got " + std::to_string(radius));
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::Shape() const {
  const Transform& t = GetTransform();
  const Vec3 scale = glm::abs(t.LossyScale());
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  shape.center = t.TransformPoint(center_);
  // The shape stays a sphere under uneven scale: radius 0.5 at scale (1, -4, 2) becomes 2.
  shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
