// A sphere collider: `Center()` in the object's local space and `Radius()`, which the world
// scales by the largest absolute axis of the object's lossy scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  static void Register(TypeRegistry& types);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
  }
  float Radius() const { return radius_; }
  // Throws std::invalid_argument for a negative or non-finite radius.
  void SetRadius(float radius);

  WorldShape Shape() const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
