/*
 * Computes world poses on demand from local values, caching the matrix and rotation in each
 * transform. Setters mark the subtree dirty or, for a position, patch a clean matrix in place; the
 * next read recomputes, refreshing dirty parents first. Whatever lies below a dirty transform is
 * dirty too, and the early exits rely on that. Changes of parent go through World::Reparent, which
 * also keeps scene roots and active flags in step.
 */
#include "engine/physics/physics.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace engine {

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's subtree is dirty already
  dirty_ = true;
  TellMoved();
}

void Transform::TellMoved() {
  // Only transforms with colliders tell the physics, which then looks at those alone.
  if (physicsColliders_) owner_.World().Physics().MarkMoved(*this);
  for (Transform* c : children_) c->MarkDirty();
}

// Translation, rotation and scale written straight into the matrix, and the parent's applied
// as an affine product: the same values as the full 4x4 products, at a fraction of the work.
void Transform::Recompute() const {
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  if (parent_) {
    const Mat4& p = parent_->LocalToWorld();
    const Vec4 c0 = p[0] * (r[0][0] * localScale_.x) + p[1] * (r[0][1] * localScale_.x) + p[2] * (r[0][2] * localScale_.x);
    const Vec4 c1 = p[0] * (r[1][0] * localScale_.y) + p[1] * (r[1][1] * localScale_.y) + p[2] * (r[1][2] * localScale_.y);
    const Vec4 c2 = p[0] * (r[2][0] * localScale_.z) + p[1] * (r[2][1] * localScale_.z) + p[2] * (r[2][2] * localScale_.z);
    // The parent applied to the local position: with a parent at (10, 0, 0) scaled by 2 and a
    // local (1, 0, 0), x is 2 + 10 = 12.
    const Vec4 c3 = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    world_ = Mat4(c0, c1, c2, c3);
    // LocalToWorld above has already refreshed the parent, so its cached rotation can be read
    // directly.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    world_ = Mat4(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f), Vec4(r[2] * localScale_.z, 0.0f),
                  Vec4(localPosition_, 1.0f));
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) Recompute();
  return world_;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  if (dirty_) {
    // Lowering the flag gets past MarkDirty's early return, so the physics hears of this change as
    // well; children still dirty end the walk there.
    dirty_ = false;
    MarkDirty();
    return;
  }
  // A clean matrix (and so a clean parent) needs only its translation anew: tweens move
  // racers every frame, and rotation and scale stay.
  if (parent_) {
    const Mat4& m = parent_->world_;
    world_[3] = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];  // as Recompute sums it, to the bit
  } else {
    world_[3] = Vec4(p, 1.0f);
  }
  TellMoved();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  if (dirty_) Recompute();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent times local, hence the inverse on the left: a parent turned 90
  // degrees and a wanted 120 about the same axis leave 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("a transform cannot become a child of itself or its descendant");
  // Read before Reparent, after which the pose would come from the new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  owner_.World().Reparent(owner_, parent ? &parent->Object() : nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Local scale is the old world scale over the new parent's, as 6 / 2 = 3; an axis where the
    // parent's is zero gets 0 instead of a division by zero.
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0));
  } else {
    dirty_ = false;
    MarkDirty();
  }
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Each step takes the first child of that name and does not go back to try a namesake. An empty
// path returns this transform, so a trailing slash changes nothing: 'Canvas/' leaves an empty rest
// and gives Canvas.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->Object().Name() == name) { next = c; break; }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

}  // namespace engine
