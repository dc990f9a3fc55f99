/*
 * Registers the picture and its two mirror flags on top of what Renderer registers; being a static
 * member, Register can reach the private fields.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/type_builder.h"

namespace engine {

void SpriteRenderer::Register(TypeRegistry& types) {
  types.Add<SpriteRenderer>("SpriteRenderer", "Engine.Render")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite_, "the picture; an empty atlas draws nothing")
      .Field("flipX", &SpriteRenderer::flipX_, "mirrors the picture left to right")
      .Field("flipY", &SpriteRenderer::flipY_, "mirrors the picture top to bottom");
}

}  // namespace engine
