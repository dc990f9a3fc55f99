/*
 * Stores a box in local space and derives its world shape on request. The size setter ends in
 * ShapeChanged, so a registered box is measured again at the next physics step.
 */
#include "engine/physics/box_collider.h"

#include "engine/content/type_builder.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/transform.h"

namespace engine {

void BoxCollider::Register(TypeRegistry& types) {
  types.Add<BoxCollider>("BoxCollider", "Engine")
      .Base<Collider>()
      .Field("center", &BoxCollider::center_, "centre in the object's local space")
      .Field("size", &BoxCollider::size_, "edge lengths in the object's local space");
}

void BoxCollider::SetSize(const Vec3& size) {
  // All three edges are checked before the store, so a throw leaves the old size in place; zero is
  // accepted.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(size[i]) || size[i] < 0.0f)
      throw std::invalid_argument("BoxCollider size must be finite and at least 0, got (" + std::to_string(size.x) +
                                  ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + ")");
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::Shape() const {
  const Transform& t = GetTransform();
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.center = t.TransformPoint(center_);
  const Quat rotation = t.Rotation();
  // Most boxes stand square to the world: their axes are the world's as they are.
  shape.aligned = rotation == IdentityQuat();
  if (!shape.aligned) shape.axes = glm::mat3_cast(rotation);
  // A mirrored axis has a negative scale, hence the abs: size 2 at scale -3 gives a half extent of
  // 3.
  shape.halfExtents = glm::abs(size_ * t.LossyScale()) * 0.5f;
  return shape;
}

}  // namespace engine
