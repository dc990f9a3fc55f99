/*
 * Puts the raycaster, a component without fields, into the type registry.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/content/type_builder.h"

namespace engine {

void GraphicRaycaster::Register(TypeRegistry& types) { types.Add<GraphicRaycaster>("GraphicRaycaster", "Engine.UI"); }

}  // namespace engine
