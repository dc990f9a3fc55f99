/*
 * Registers the text, its size and its alignment on top of Colored, with SetText as a method
 * callable through the type registry.
 */
#include "engine/render/text_element.h"

#include "engine/content/type_builder.h"

namespace engine {

void TextElement::Register(TypeRegistry& types) {
  // Gives each enum value its content name, before the type whose alignment field uses them.
  types.Enum<TextAlignment>("TextAlignment",
                            {{"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}});
  types.Add<TextElement>("TextElement", "Engine.Render")
      .Base<Colored>()
      .Field("text", &TextElement::text_, "the text shown")
      .Field("fontSize", &TextElement::fontSize_, "font size in points")
      .Field("alignment", &TextElement::alignment_, "horizontal alignment: left, center or right")
      .Method("SetText", &TextElement::SetText);
}

}  // namespace engine
