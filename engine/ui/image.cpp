#include "engine/ui/image.h"

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

void Image::Register(TypeRegistry& types) {
  types.Add<Image>("Image", "Engine.UI")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_, "the picture; an empty atlas draws a plain rectangle of the colour");
}

const Texture* Image::GetTexture() const {
  if (sprite_.IsEmpty()) return nullptr;
  if (!textureLooked_ || textureFor_ != sprite_.atlas) {
    ContentLibrary* content = World().Content();
    texture_ = content ? content->FindAsset<Texture>(sprite_.atlas) : nullptr;
    textureFor_ = sprite_.atlas;
    textureLooked_ = true;
  }
  return texture_;
}

void Image::Populate(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping) {
  const Texture* texture = GetTexture();
  Vec2 uvMin(0.0f), uvMax(1.0f);
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    const Vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    uvMin = Vec2(static_cast<float>(sprite_.x), static_cast<float>(sprite_.y)) / size;
    uvMax = Vec2(static_cast<float>(sprite_.x + sprite_.width), static_cast<float>(sprite_.y + sprite_.height)) / size;
  }
  list.AddQuad(mapping.QuadOf(rect), uvMin, uvMax, Colored::Color(), texture, nullptr);
}

}  // namespace engine
