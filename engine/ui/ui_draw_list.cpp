/*
 * Collects one canvas's quads into shared vertex and index buffers, opening a new command whenever
 * the texture or font changes.
 */
#include "engine/ui/ui_draw_list.h"

namespace engine {

void UIDrawList::Reset(const Canvas* canvas) {
  canvas_ = canvas;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void UIDrawList::AddQuad(const ScreenQuad& corners, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
                         const Texture* texture, const Font* font) {
  // Comparing with the last command alone keeps the blending order: quads with textures A, B, A
  // make three commands.
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().font != font)
    commands_.push_back({texture, font, static_cast<uint32_t>(indices_.size()), 0});
  const auto base = static_cast<uint32_t>(vertices_.size());
  // uv v grows downwards, the quad's corners go up from its lower left.
  vertices_.push_back({corners[0], {uvMin.x, uvMax.y}, color});
  vertices_.push_back({corners[1], {uvMax.x, uvMax.y}, color});
  vertices_.push_back({corners[2], {uvMax.x, uvMin.y}, color});
  vertices_.push_back({corners[3], {uvMin.x, uvMin.y}, color});
  // Two triangles share a diagonal; the second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
  for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  commands_.back().indexCount += 6;
}

}  // namespace engine
