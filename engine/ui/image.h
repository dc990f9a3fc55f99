// A picture on a canvas: a sprite stretched over the rectangle and tinted by the colour; with no
// sprite, a plain rectangle of the colour.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class TypeRegistry;

class Image : public Graphic {
 public:
  static void Register(TypeRegistry& types);

  const engine::Sprite& Sprite() const { return sprite_; }
  void SetSprite(const engine::Sprite& sprite) { sprite_ = sprite; }

 private:
  engine::Sprite sprite_;
};

}  // namespace engine
