/*
 * Switches a canvas and its raycaster as a pair, so that a hidden canvas does not keep its
 * raycaster enabled.
 */
#include "game/ui_core/helpers/ui_canvas_raycaster_entry.h"

#include "engine/content/type_builder.h"

namespace Karvenn::UI::UICore::Helpers {

void UICanvasRaycasterEntry::Register(engine::TypeRegistry& types) {
  types.Add<UICanvasRaycasterEntry>("UICanvasRaycasterEntry", "Karvenn.UI.UICore.Helpers")
      .Field("_canvas", &UICanvasRaycasterEntry::_canvas, "the canvas")
      .Field("_raycaster", &UICanvasRaycasterEntry::_raycaster, "its raycaster");
}

void UICanvasRaycasterEntry::Show() const {
  // Get faults on a missing handle. An unset canvas therefore leaves the raycaster untouched,
  // while an unset raycaster is noticed only after the canvas has changed.
  _canvas.Get().SetEnabled(true);
  _raycaster.Get().SetEnabled(true);
}

void UICanvasRaycasterEntry::Hide() const {
  _canvas.Get().SetEnabled(false);
  _raycaster.Get().SetEnabled(false);
}

}  // namespace Karvenn::UI::UICore::Helpers
