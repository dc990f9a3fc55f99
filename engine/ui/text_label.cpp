/*
 * Registers TextLabel on top of TextGraphic, adding no fields of its own.
 */
#include "engine/ui/text_label.h"

#include "engine/content/type_builder.h"

namespace engine {

void TextLabel::Register(TypeRegistry& types) { types.Add<TextLabel>("TextLabel", "Engine.UI").Base<TextGraphic>(); }

}  // namespace engine
