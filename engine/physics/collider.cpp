/*
 * Ties membership in the world's physics to the enabled state, with physics_ non-null just while
 * the collider is registered.
 */
#include "engine/physics/collider.h"

#include "engine/content/type_builder.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

void Collider::Register(TypeRegistry& types) {
  types.Add<Collider>("Collider", "Engine").Field("isTrigger", &Collider::isTrigger_, "reports colliders entering and leaving");
}

Collider::~Collider() {
  // Unregister clears physics_, so a collider that was disabled before its destruction is not
  // removed twice.
  if (physics_) physics_->Unregister(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

int Collider::Layer() const { return Object().Layer(); }

Vec3 Collider::ClosestPoint(const Vec3& worldPoint) const { return ClosestPointOn(Shape(), worldPoint); }

// Outside the physics no mark is needed, since joining queues the shape to be read anyway.
void Collider::ShapeChanged() {
  if (physics_) physics_->MarkShapeStale(*this);
}

void Collider::OnEnabled() { World().Physics().Register(*this); }

void Collider::OnDisabled() {
  if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
