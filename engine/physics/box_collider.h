// A box collider: `Center()` and `Size()` in the object's local space. In the world the box
// follows the object's rotation and its lossy scale (the product of the local scales up the
// hierarchy), like the usual engines; a shear from non-uniform parent scales is ignored.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  static void Register(TypeRegistry& types);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
  }
  const Vec3& Size() const { return size_; }
  // Throws std::invalid_argument for a negative or non-finite size.
  void SetSize(const Vec3& size);

  WorldShape Shape() const override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace engine
