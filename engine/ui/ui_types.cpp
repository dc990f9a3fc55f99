#include "engine/ui/ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

void RegisterUITypes(TypeRegistry& types) {
  // Bases before the types derived from them.
  Canvas::Register(types);
  GraphicRaycaster::Register(types);
  RectTransform::Register(types);
  Graphic::Register(types);
  Image::Register(types);
  Selectable::Register(types);
  Button::Register(types);
}

}  // namespace engine
