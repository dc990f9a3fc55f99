// The rectangle of a UI object within its parent's: anchors (fractions of the parent's rectangle
// that the corners follow), a pivot (the point of the own rectangle the position refers to), the
// anchored position (the pivot's offset from the anchor point) and the size delta (the size on
// top of the anchors' span). It drives its object's Transform: the local position's x and y are
// the pivot's place in the parent's rectangle, so the rest of the engine (tweens, moves,
// parenting) sees one tree, and a move of the Transform is a move of the anchored position.
//
// The parent's rectangle is the parent object's RectTransform's, or its root canvas's; a parent
// with neither counts as an empty rectangle at its origin. On a root canvas's own object the
// rectangle is the canvas's and the Transform is left alone.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class TypeRegistry;

class RectTransform : public Component {
 public:
  static void Register(TypeRegistry& types);

  const Vec2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vec2& anchor);
  const Vec2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vec2& anchor);
  const Vec2& Pivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot);
  const Vec2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vec2& size);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vec2& position);

  // The own rectangle in the object's local space (the pivot at the origin).
  Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }
  // The parent's rectangle in the parent's local space.
  Rect ParentRect() const;
  // The own rectangle were the parent's `parent`.
  Rect RectIn(const Rect& parent) const;

  // Places the Transform anew after the parent's rectangle changed, keeping the anchored
  // position, then does the same for the RectTransforms below.
  void Refresh();

  void OnCreated() override;

 private:
  // The canvas on the own object and what the parent's rectangle comes from, looked up again
  // only when a component came or went on either object or the parent changed: the UI asks
  // for rectangles every frame, and a lookup by type tries a cast on every component.
  struct Lookups {
    uint64_t ownStamp = 0;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    const Canvas* ownCanvas = nullptr;
    const RectTransform* parentRect = nullptr;
    const Canvas* parentCanvas = nullptr;  // when the parent has no RectTransform
  };
  const Lookups& Found() const;

  // Where the anchored position is measured from, in the parent's local space.
  Vec2 AnchorReference(const Rect& parent) const;
  Vec2 SizeIn(const Rect& parent) const;
  bool OnRootCanvas() const;
  void Place(const Vec2& anchoredPosition);
  void RefreshChildren();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};  // the designer's value; the Transform holds the live one
  Vec2 sizeDelta_{100.0f};
  Vec2 appliedReference_{0.0f};       // the anchor reference the Transform was last placed from
  const Transform* appliedParent_ = nullptr;  // ... and the parent it was measured in
  bool placed_ = false;  // created and placed once: before that the designer's value stands
  mutable Lookups found_;
};

}  // namespace engine
