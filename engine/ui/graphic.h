// Base of what a canvas draws: images and texts. It fills its object's RectTransform's
// rectangle, tinted by its colour. A raycast target takes the taps that land on it, for the
// nearest selectable at or above it, and hides what lies below.
#pragma once

#include "engine/render/colored.h"

namespace engine {

class Canvas;
class RectTransform;
class ScreenMapping;
class TypeRegistry;
class UIDrawList;
struct Rect;

class Graphic : public Colored {
 public:
  static void Register(TypeRegistry& types);

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above the object, or nullptr.
  Canvas* GetCanvas() const;

  // Adds what it shows in `rect` (its rectangle, in its object's local space) to `list`.
  virtual void Populate(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping) = 0;

 protected:
  Graphic() = default;

 private:
  bool raycastTarget_ = true;
};

}  // namespace engine
