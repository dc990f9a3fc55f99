// Registers the UI toolkit's components with the content system: Canvas, GraphicRaycaster,
// RectTransform, Graphic, Image, Selectable and Button. Needs the render types (Colored,
// Sprite) registered before.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUITypes(TypeRegistry& types);

}  // namespace engine
