/*
 * Adds the font type and the UI component types to the registry the caller passes in, with one
 * registration call per class in a fixed order.
 */
#include "engine/ui/ui_types.h"

#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/text_label.h"

namespace engine {

// The list is written out by hand: a new UI type needs its own call here, placed after the call of
// the type it derives from.
void RegisterUITypes(TypeRegistry& types) {
  // Fonts come from TrueType files ("@fonts/DejaVuSans.ttf"), never from a JSON asset.
  types.Add<Font>("Font", "Engine.UI").Abstract();

  // Bases before the types derived from them.
  Canvas::Register(types);
  GraphicRaycaster::Register(types);
  RectTransform::Register(types);
  Graphic::Register(types);
  Image::Register(types);
  TextGraphic::Register(types);
  TextElement::Register(types);
  TextLabel::Register(types);
  Selectable::Register(types);
  Button::Register(types);
  InputField::Register(types);
  Dropdown::Register(types);
}

}  // namespace engine
