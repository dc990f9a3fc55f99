/*
 * Keeps the world's RenderList in step with enabling: OnEnabled adds this renderer and OnDisabled
 * removes the same one, so the two stay paired.
 */
#include "engine/render/renderer.h"

#include "engine/content/type_builder.h"
#include "engine/render/render_list.h"

namespace engine {

void Renderer::Register(TypeRegistry& types) {
  types.Add<Renderer>("Renderer", "Engine.Render").Base<Colored>().Abstract();
}

void Renderer::OnEnabled() { RenderList::Of(World()).Add(*this); }
void Renderer::OnDisabled() { RenderList::Of(World()).Remove(*this); }

}  // namespace engine
