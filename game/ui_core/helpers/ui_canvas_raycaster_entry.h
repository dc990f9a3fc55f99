// A canvas paired with its pointer raycaster, shown and hidden together.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {
class TypeRegistry;
}

namespace Karvenn::UI::UICore::Helpers {

class UICanvasRaycasterEntry {
 public:
  static void Register(engine::TypeRegistry& types);

  // Enables the canvas, then the raycaster.
  void Show() const;
  // Disables the canvas, then the raycaster.
  void Hide() const;

 private:
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::GraphicRaycaster> _raycaster;
};

}  // namespace Karvenn::UI::UICore::Helpers
