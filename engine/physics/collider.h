// Base of the colliders: a shape on a scene object that takes part in trigger overlaps and
// physics queries while it is enabled on an active object. Its layer is the object's layer.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Physics;
class TypeRegistry;

class Collider : public Component {
 public:
  ~Collider() override;
  static void Register(TypeRegistry& types);

  // A trigger reports the colliders entering and leaving it; two plain colliders never meet.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  int Layer() const;

  // The shape in world space, from the object's transform as it is now.
  virtual WorldShape Shape() const = 0;
  // The point of this collider nearest to `worldPoint`; the point itself when it is inside.
  Vec3 ClosestPoint(const Vec3& worldPoint) const;

  // Joining and leaving the world's physics follow the enabled state exactly.
  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  // Called by the setters of the shape's own values, so the physics remakes the shape.
  void ShapeChanged();

 private:
  friend class Physics;
  bool isTrigger_ = false;
  Physics* physics_ = nullptr;  // set while registered
  uint32_t physicsSlot_ = 0;
};

}  // namespace engine
