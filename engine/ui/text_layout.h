// Lays a UTF-8 text out in a rectangle with a font: lines broken at spaces when wrapping (a
// word longer than the width is broken between letters), explicit line breaks, horizontal and
// vertical alignment, and what happens to text that does not fit (drawn past the rectangle,
// cut at the last whole line, or cut with an ellipsis). Positions are in the rectangle's
// space (y up), the same headless and on screen. The buffers are kept between layouts, so
// laying out a text of a size seen before allocates nothing.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };
// What happens to lines beyond the rectangle's height (and, without wrapping, to a line wider
// than the rectangle): Overflow draws them anyway; Truncate drops the lines that do not fit
// whole; Ellipsis does the same and ends the last line shown (or the too-wide line) with "…".
enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextSettings {
  float fontSize = 36.0f;  // canvas units per em
  TextAlignment alignment = TextAlignment::Left;
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  int glyph = 0;          // the font's glyph index
  size_t byteIndex = 0;   // where the character starts in the text; the ellipsis: where the cut is
  int line = 0;
  Vec2 pen{0.0f};         // the pen on the baseline before the character
  float advance = 0.0f;
  Rect ink;               // the character's ink box; empty for spaces and line breaks
};

struct TextLine {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float left = 0.0f;      // where the line starts
  float width = 0.0f;     // up to the end of its last character that is not a space
  float baseline = 0.0f;
};

class TextLayout {
 public:
  void Layout(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect);
  // No text: one empty line at the origin.
  void Clear();

  const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<TextLine>& Lines() const { return lines_; }
  float LineHeight() const { return lineHeight_; }
  // Some of the text is not shown (Truncate or Ellipsis cut it).
  bool Truncated() const { return truncated_; }
  // The widest line and the height of all lines.
  Vec2 Size() const { return size_; }
  // The pen on the baseline where a caret before the byte `byteIndex` stands.
  Vec2 CaretPosition(size_t byteIndex) const;

 private:
  struct Char {
    char32_t codepoint;
    size_t byteIndex;
  };
  void BreakLines(const Font& font, const TextSettings& settings, float width);
  void Cut(const Font& font, const TextSettings& settings, const Rect& rect);
  void Place(const Font& font, const TextSettings& settings, const Rect& rect);
  // Ends the open last line with "…" within `width`, dropping characters from its end as needed;
  // `cutAt` is where the text is cut when none is dropped.
  void EndWithEllipsis(const Font& font, const TextSettings& settings, TextLine& line, float width, size_t cutAt);

  std::vector<Char> chars_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<TextLine> lines_ = std::vector<TextLine>(1);  // never empty
  size_t textSize_ = 0;
  float lineHeight_ = 0.0f;
  float ascent_ = 0.0f;
  Vec2 size_{0.0f};
  bool truncated_ = false;
};

}  // namespace engine
