/*
 * Describes Sprite to the content system field by field, so content can name the atlas path, the
 * pixel rectangle and the border.
 */
#include "engine/render/sprite.h"

#include "engine/content/type_builder.h"

namespace engine {

void Sprite::Register(TypeRegistry& types) {
  // The four rectangle fields are registered with the limits 0 and 65536; atlas and border carry
  // none.
  types.Add<Sprite>("Sprite", "Engine.Render")
      .Field("atlas", &Sprite::atlas, "content path of the atlas image; empty: no picture")
      .Field("x", &Sprite::x, "left edge of the picture, pixels from the image's left", 0, 65536)
      .Field("y", &Sprite::y, "top edge of the picture, pixels from the image's top", 0, 65536)
      .Field("width", &Sprite::width, "width in pixels", 0, 65536)
      .Field("height", &Sprite::height, "height in pixels", 0, 65536)
      .Field("border", &Sprite::border,
             "pixels at the left, bottom, right and top edges that a sliced image keeps unstretched");
}

}  // namespace engine
