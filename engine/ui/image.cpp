#include "engine/ui/image.h"

#include "engine/content/type_builder.h"

namespace engine {

void Image::Register(TypeRegistry& types) {
  types.Add<Image>("Image", "Engine.UI")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_, "the picture; an empty atlas draws a plain rectangle of the colour");
}

}  // namespace engine
