#include "engine/render/renderer.h"

#include "engine/content/type_builder.h"

namespace engine {

void Renderer::Register(TypeRegistry& types) {
  types.Add<Renderer>("Renderer", "Engine.Render").Base<Colored>().Abstract();
}

}  // namespace engine
