/*
 * Registers a label's text as a field and SetText as a method, on top of Colored's registration.
 */
#include "engine/render/text_label.h"

#include "engine/content/type_builder.h"

namespace engine {

void TextLabel::Register(TypeRegistry& types) {
  types.Add<TextLabel>("TextLabel", "Engine.Render")
      .Base<Colored>()
      .Field("text", &TextLabel::text_, "the text shown")
      .Method("SetText", &TextLabel::SetText);
}

}  // namespace engine
