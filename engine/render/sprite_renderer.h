// Draws a sprite as a flat picture in the scene, tinted by its colour and optionally mirrored.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class TypeRegistry;

class SpriteRenderer : public Renderer {
 public:
  static void Register(TypeRegistry& types);

  const engine::Sprite& Sprite() const { return sprite_; }
  void SetSprite(const engine::Sprite& sprite) { sprite_ = sprite; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

 private:
  engine::Sprite sprite_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
