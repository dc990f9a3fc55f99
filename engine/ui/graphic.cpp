/*
 * Registers the abstract graphic type and finds the rectangle and canvas that a graphic belongs
 * to.
 */
#include "engine/ui/graphic.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Register(TypeRegistry& types) {
  types.Add<Graphic>("Graphic", "Engine.UI")
      .Base<Colored>()
      .Abstract()
      .Field("raycastTarget", &Graphic::raycastTarget_, "takes the taps that land on it and hides what lies below");
}

RectTransform* Graphic::GetRectTransform() const { return Object().GetComponent<RectTransform>(); }

// Looked up afresh on each call, so moving the object under another canvas needs no notice here.
Canvas* Graphic::GetCanvas() const {
  for (const Transform* t = &Object().GetTransform(); t; t = t->Parent())
    if (Canvas* canvas = t->Object().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace engine
