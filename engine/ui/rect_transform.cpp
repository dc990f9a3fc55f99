/*
 * Resolves anchors, pivot and size delta against the parent's rectangle and writes the pivot's
 * place into the Transform, from which the anchored position is read back. Place stores the anchor
 * reference it used and AnchoredPosition subtracts that same reference, so a move of the Transform
 * in between is kept. The anchor and pivot setters read the position, change their value, place
 * again and then refresh the children, whose parent rectangle may have changed.
 */
#include "engine/ui/rect_transform.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Register(TypeRegistry& types) {
  types.Add<RectTransform>("RectTransform", "Engine.UI")
      .Field("anchorMin", &RectTransform::anchorMin_, "lower-left anchor, a fraction of the parent's rectangle")
      .Field("anchorMax", &RectTransform::anchorMax_, "upper-right anchor, a fraction of the parent's rectangle")
      .Field("pivot", &RectTransform::pivot_, "the point of the own rectangle that the position places, 0..1 each way")
      .Field("anchoredPosition", &RectTransform::anchoredPosition_, "the pivot's offset from the anchors, canvas units")
      .Field("sizeDelta", &RectTransform::sizeDelta_, "the size beyond the anchors' span, canvas units");
}

void RectTransform::OnCreated() { Place(anchoredPosition_); }

const RectTransform::Lookups& RectTransform::Found() const {
  const SceneObject& own = Object();
  if (found_.ownStamp != own.ComponentsStamp()) {
    found_.ownStamp = own.ComponentsStamp();
    found_.ownCanvas = own.GetComponent<Canvas>();
  }
  const Transform* parent = own.GetTransform().Parent();
  const uint64_t parentStamp = parent ? parent->Object().ComponentsStamp() : 0;
  // The pointer is compared as well as the stamp, since two parents may carry equal stamps.
  if (found_.parent != parent || found_.parentStamp != parentStamp) {
    found_.parent = parent;
    found_.parentStamp = parentStamp;
    found_.parentRect = parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
    found_.parentCanvas = parent && !found_.parentRect ? parent->Object().GetComponent<Canvas>() : nullptr;
  }
  return found_;
}

bool RectTransform::OnRootCanvas() const {
  const Canvas* canvas = Found().ownCanvas;
  return canvas && canvas->IsRootCanvas();
}

Rect RectTransform::ParentRect() const {
  const Lookups& found = Found();
  if (found.parentRect) return found.parentRect->GetRect();
  if (found.parentCanvas) return found.parentCanvas->GetRect();
  return {};
}

// Anchors 0 and 1 with a size delta of -20 in a parent 200 wide give 1 * 200 - 20 = 180; equal
// anchors leave just the size delta.
Vec2 RectTransform::SizeIn(const Rect& parent) const { return (anchorMax_ - anchorMin_) * parent.Size() + sizeDelta_; }

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vec2 size = SizeIn(parent);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
  if (OnRootCanvas()) return Found().ownCanvas->GetRect();
  return RectIn(ParentRect());
}

// In a parent from x = -100 to 100, anchors 0.25 and 0.75 span -50 to 50; pivot 0.5 then picks 0
// and pivot 0 picks -50.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vec2 low = parent.Min() + anchorMin_ * parent.Size();
  const Vec2 high = parent.Min() + anchorMax_ * parent.Size();
  return low + (high - low) * pivot_;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Transform& t = Object().GetTransform();
  // Under the same parent the stored reference counts even if that parent was resized since, so
  // Refresh still reads the old offset before placing anew. Under another parent it means nothing,
  // and the reference is measured afresh.
  const Vec2 reference = t.Parent() == appliedParent_ ? appliedReference_ : AnchorReference(ParentRect());
  return Vec2(t.LocalPosition()) - reference;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) { Place(position); }

void RectTransform::Place(const Vec2& anchoredPosition) {
  anchoredPosition_ = anchoredPosition;
  placed_ = true;
  if (OnRootCanvas()) return;
  Transform& t = Object().GetTransform();
  appliedParent_ = t.Parent();
  appliedReference_ = AnchorReference(ParentRect());
  const Vec2 p = appliedReference_ + anchoredPosition;
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::Refresh() {
  if (!placed_) return;  // not created yet: it places itself then
  if (!OnRootCanvas()) Place(AnchoredPosition());
  RefreshChildren();
}

void RectTransform::RefreshChildren() {
  for (Transform* child : Object().GetTransform().Children())
    if (RectTransform* rt = child->Object().GetComponent<RectTransform>()) rt->Refresh();
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
  // Read before Place replaces the stored reference; afterwards the old offset could not be
  // recovered.
  const Vec2 position = AnchoredPosition();
  anchorMin_ = anchor;
  Place(position);
  RefreshChildren();
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
  const Vec2 position = AnchoredPosition();
  anchorMax_ = anchor;
  Place(position);
  RefreshChildren();
}

void RectTransform::SetPivot(const Vec2& pivot) {
  const Vec2 position = AnchoredPosition();
  pivot_ = pivot;
  Place(position);
  RefreshChildren();
}

void RectTransform::SetSizeDelta(const Vec2& size) {
  // The anchor reference does not depend on the size, so the Transform stays where it is.
  sizeDelta_ = size;
  RefreshChildren();
}

}  // namespace engine
