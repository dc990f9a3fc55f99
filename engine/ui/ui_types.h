// Registers the UI toolkit's types with the content system: Font (TrueType files), Canvas,
// GraphicRaycaster, RectTransform, Graphic, Image, TextGraphic, TextElement, TextLabel,
// Selectable, Button, InputField and Dropdown. Needs the render types (Colored, Sprite,
// Texture) registered before.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUITypes(TypeRegistry& types);

}  // namespace engine
