// A picture on a canvas: a sprite stretched over the rectangle and tinted by the colour; with no
// sprite, a plain rectangle of the colour. A sliced image keeps the sprite's border at its size
// (one canvas unit per sprite pixel, shrunk alike when the rectangle is too small for it) and
// stretches only the middle, so rounded corners stay round on a panel of any shape.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture;
class TypeRegistry;

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  static void Register(TypeRegistry& types);

  const engine::Sprite& Sprite() const { return sprite_; }
  void SetSprite(const engine::Sprite& sprite) { sprite_ = sprite; }
  // The sprite's image from the world's content; nullptr without a sprite or when it is not
  // there (the rectangle is then drawn plain).
  const Texture* GetTexture() const;
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }

  void Populate(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping) override;

 private:
  void PopulateSliced(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping, const Texture& texture) const;

  engine::Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  mutable const Texture* texture_ = nullptr;
  mutable std::string textureFor_;  // the atlas path texture_ was found for
  mutable bool textureLooked_ = false;
};

}  // namespace engine
