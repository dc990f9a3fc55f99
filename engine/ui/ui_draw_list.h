// What one canvas shows this frame, for a renderer: triangles in screen pixels (origin top
// left, y down) with texture coordinates and a colour per vertex, cut into commands by the
// texture they sample. A command samples a content image (sprites), a font's glyph atlas
// (one byte of coverage per pixel: sample it as alpha), or nothing (plain colour: treat the
// texture as white). Vertices are in draw order; blend them over what is below. The lists are
// rebuilt every frame into the same buffers, so a steady UI allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas_walk.h"

namespace engine {

class Canvas;
class Font;
class Texture;

struct UIVertex {
  Vec2 position{0.0f};  // screen pixels
  Vec2 uv{0.0f};        // 0..1 across the texture, v down
  Color color;
};

struct UIDrawCommand {
  const Texture* texture = nullptr;  // a content image, or
  const Font* font = nullptr;        // the glyph atlas of a font; both null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UIDrawList {
 public:
  const Canvas* GetCanvas() const { return canvas_; }
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UIDrawCommand>& Commands() const { return commands_; }

  // Empties the list for `canvas`, keeping its buffers.
  void Reset(const Canvas* canvas);
  // A quad of four screen corners (lower left, lower right, upper right, upper left) showing the
  // texture from `uvMin` (the picture's top-left corner) to `uvMax` (its bottom-right).
  void AddQuad(const ScreenQuad& corners, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
               const Texture* texture, const Font* font);

 private:
  const Canvas* canvas_ = nullptr;
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIDrawCommand> commands_;
};

}  // namespace engine
