/*
 * Registers TextElement on top of TextGraphic, adding no fields of its own.
 */
#include "engine/ui/text_element.h"

#include "engine/content/type_builder.h"

namespace engine {

void TextElement::Register(TypeRegistry& types) { types.Add<TextElement>("TextElement", "Engine.UI").Base<TextGraphic>(); }

}  // namespace engine
