/*
 * Turns a sprite and a rectangle into textured quads on a draw list. Populate asks GetTexture for
 * the sprite's atlas and emits one quad, or hands over to PopulateSliced, which cuts rectangle and
 * sprite into a grid of three by three. Without a usable texture both kinds of image end as one
 * quad in the plain colour.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

void Image::Register(TypeRegistry& types) {
  types.Enum<ImageType>("ImageType", {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}});
  types.Add<Image>("Image", "Engine.UI")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_, "the picture; an empty atlas draws a plain rectangle of the colour")
      .Field("type", &Image::type_,
             "simple (the sprite stretched over the rectangle) or sliced (the sprite's border kept at its size)");
}

const Texture* Image::GetTexture() const {
  if (sprite_.IsEmpty()) return nullptr;
  // The flag tells "not looked yet" from "looked and found nothing", so a failed search is
  // remembered too and is repeated only when the atlas path changes.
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
    if (type_ == ImageType::Sliced) return PopulateSliced(list, rect, mapping, *texture);
    const Vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Sprite pixels become fractions of the texture: x 64 and width 64 in a texture 256 wide give
    // u from 0.25 to 0.5.
    uvMin = Vec2(static_cast<float>(sprite_.x), static_cast<float>(sprite_.y)) / size;
    uvMax = Vec2(static_cast<float>(sprite_.x + sprite_.width), static_cast<float>(sprite_.y + sprite_.height)) / size;
  }
  list.AddQuad(mapping.QuadOf(rect), uvMin, uvMax, Colored::Color(), texture, nullptr);
}

void Image::PopulateSliced(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping,
                           const Texture& texture) const {
  // Edges in sprite pixels, each pair no wider than the picture.
  const float w = static_cast<float>(sprite_.width), h = static_cast<float>(sprite_.height);
  // The border holds left, bottom, right, top in x, y, z, w; negative edges count as zero.
  float left = std::max(sprite_.border.x, 0.0f), bottom = std::max(sprite_.border.y, 0.0f);
  float right = std::max(sprite_.border.z, 0.0f), top = std::max(sprite_.border.w, 0.0f);
  // Overlapping edges shrink in proportion: left 15 and right 25 on a sprite 20 wide become 7.5
  // and 12.5.
  if (left + right > w) {
    const float f = w / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > h) {
    const float f = h / (bottom + top);
    bottom *= f;
    top *= f;
  }
  // On the canvas, one unit per pixel, shrunk alike where the rectangle is smaller.
  const float fitX = left + right > rect.width ? std::max(rect.width, 0.0f) / (left + right) : 1.0f;
  // Edges of 10 and 10 in a rectangle 10 high give 0.5, so each takes 5 and the middle row
  // vanishes.
  const float fitY = bottom + top > rect.height ? std::max(rect.height, 0.0f) / (bottom + top) : 1.0f;
  const float xs[4] = {rect.x, rect.x + left * fitX, rect.x + rect.width - right * fitX, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom * fitY, rect.y + rect.height - top * fitY, rect.y + rect.height};
  const Vec2 size(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
  const float x0 = static_cast<float>(sprite_.x), y0 = static_cast<float>(sprite_.y);
  // The fit factors are left out here: a squeezed border still shows its whole strip of the
  // picture.
  const float us[4] = {x0 / size.x, (x0 + left) / size.x, (x0 + w - right) / size.x, (x0 + w) / size.x};
  // Texture rows go down from the picture's top; the canvas's y goes up from its bottom.
  const float vs[4] = {(y0 + h) / size.y, (y0 + h - bottom) / size.y, (y0 + top) / size.y, y0 / size.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // Drops empty pieces, such as the outer columns of a sprite without side borders.
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      // The v of the upper edge comes first because it is the smaller one.
      list.AddQuad(mapping.QuadOf(piece), {us[column], vs[row + 1]}, {us[column + 1], vs[row]}, Colored::Color(),
                   &texture, nullptr);
    }
}

}  // namespace engine
