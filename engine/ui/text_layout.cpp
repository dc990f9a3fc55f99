/*
 * Lays text out in passes over shared buffers: decode to characters, break into lines, cut what
 * does not fit, then place. The glyphs of all lines stand in one array in text order, and each
 * line is a range of it. Until Place runs, x counts from the line's start and y from its baseline;
 * Place then shifts everything into the rectangle's space. It has to come last, since alignment
 * depends on the final line widths and the number of lines kept.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr char32_t kEllipsis = 0x2026;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0; }
bool HasNoInk(char32_t c) { return IsSpace(c) || c == '\n'; }

float EndOf(const PlacedGlyph& g) { return g.pen.x + g.advance; }

}  // namespace

void TextLayout::Layout(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect) {
  chars_.clear();
  glyphs_.clear();
  lines_.clear();
  truncated_ = false;
  textSize_ = text.size();
  size_t length = 0;
  for (size_t at = 0; at < text.size(); at += length) {
    const char32_t c = utf8::Decode(text, at, length);
    // The byte index of later characters still counts the dropped one, so offsets keep matching
    // the original text.
    if (c == '\r') continue;  // "\r\n" is one line break
    chars_.push_back({c, at});
  }
  lineHeight_ = font.LineHeight() * settings.fontSize;
  ascent_ = font.Ascent() * settings.fontSize;
  BreakLines(font, settings, rect.width);
  Cut(font, settings, rect);
  Place(font, settings, rect);
}

void TextLayout::Clear() {
  chars_.clear();
  glyphs_.clear();
  // One line has to remain, because CaretPosition reads the last line without a check.
  lines_.assign(1, TextLine{});
  truncated_ = false;
  textSize_ = 0;
  lineHeight_ = ascent_ = 0.0f;
  size_ = Vec2(0.0f);
}

void TextLayout::BreakLines(const Font& font, const TextSettings& settings, float width) {
  const float size = settings.fontSize;
  // A rectangle without width neither wraps nor cuts: every character would be too wide for it.
  const bool wrap = settings.wrap && width > 0.0f;
  const bool cutWide = !settings.wrap && width > 0.0f && settings.overflow != TextOverflow::Overflow;
  TextLine line;
  float pen = 0.0f;
  int previous = -1;
  size_t lastSpace = SIZE_MAX;  // glyph index of the line's last space, a place to break
  bool skipping = false;        // the rest of a too-wide line is cut off

  // Closes the open line and starts the next. Trailing spaces do not count towards the width, so
  // they do not push centred or right-aligned text aside.
  auto finish = [&] {
    line.glyphCount = glyphs_.size() - line.firstGlyph;
    line.width = 0.0f;
    for (size_t i = line.firstGlyph; i < glyphs_.size(); ++i)
      if (!HasNoInk(glyphs_[i].codepoint)) line.width = std::max(line.width, EndOf(glyphs_[i]));
    lines_.push_back(line);
    line = TextLine{};
    line.firstGlyph = glyphs_.size();
    pen = 0.0f;
    previous = -1;
    lastSpace = SIZE_MAX;
  };

  for (size_t ci = 0; ci < chars_.size(); ++ci) {
    const Char& ch = chars_[ci];
    const int lineIndex = static_cast<int>(lines_.size());
    if (ch.codepoint == '\n') {
      skipping = false;
      // The break is kept as a glyph without advance on the line it ends, which gives a caret
      // before it a place to stand.
      PlacedGlyph g;
      g.codepoint = '\n';
      g.byteIndex = ch.byteIndex;
      g.line = lineIndex;
      g.pen = {pen, 0.0f};
      glyphs_.push_back(g);
      finish();
      continue;
    }
    if (skipping) continue;
    const GlyphMetrics& m = font.Glyph(ch.codepoint);
    float x = pen + (previous >= 0 ? font.Kerning(previous, m.glyph) * size : 0.0f);
    const bool space = IsSpace(ch.codepoint);
    const size_t count = glyphs_.size() - line.firstGlyph;
    // Spaces may hang past the edge and never start a wrap. A character that is first on its line
    // stays even if it is too wide, or the line above would be left empty.
    if (wrap && !space && count > 0 && x + m.advance * size > width) {
      if (lastSpace != SIZE_MAX) {
        // The word so far moves down: the line ends with the space.
        const size_t moved = lastSpace + 1;
        // With characters 10 wide and a width of 50, the last "b" of "aaa bb" would end at 60. The
        // first "b" starts at 40, so the shift is 40: it moves to 0 and the new one to 10. If the
        // space was the last glyph, nothing moves and the new character starts at 0.
        const float shift = moved < glyphs_.size() ? glyphs_[moved].pen.x : x;
        const size_t end = glyphs_.size();
        // Close the line at the space, then re-base the moved glyphs on the next.
        line.glyphCount = moved - line.firstGlyph;
        line.width = 0.0f;
        for (size_t i = line.firstGlyph; i < moved; ++i)
          if (!HasNoInk(glyphs_[i].codepoint)) line.width = std::max(line.width, EndOf(glyphs_[i]));
        lines_.push_back(line);
        line = TextLine{};
        line.firstGlyph = moved;
        for (size_t i = moved; i < end; ++i) {
          glyphs_[i].pen.x -= shift;
          glyphs_[i].ink.x -= shift;
          glyphs_[i].line = static_cast<int>(lines_.size());
        }
        x -= shift;
        // The space belongs to the line just closed; keeping its index would break the next line
        // at a place before its own start.
        lastSpace = SIZE_MAX;
      } else {
        // No space to break at: the word itself is split before this character.
        finish();
        x = 0.0f;
      }
    }
    // The character that does not fit is dropped along with the rest up to the next line break,
    // where a new line starts as usual.
    if (cutWide && !space && x + m.advance * size > width) {
      truncated_ = true;
      skipping = true;
      if (settings.overflow == TextOverflow::Ellipsis) {
        line.glyphCount = glyphs_.size() - line.firstGlyph;
        EndWithEllipsis(font, settings, line, width, ch.byteIndex);
        // EndWithEllipsis leaves the line open for finish() at the break or the end.
        pen = glyphs_.empty() ? 0.0f : EndOf(glyphs_.back());
      }
      continue;
    }
    PlacedGlyph g;
    g.codepoint = ch.codepoint;
    g.glyph = m.glyph;
    g.byteIndex = ch.byteIndex;
    g.line = static_cast<int>(lines_.size());
    g.pen = {x, 0.0f};
    g.advance = m.advance * size;
    if (!space) g.ink = {x + m.x0 * size, m.y0 * size, (m.x1 - m.x0) * size, (m.y1 - m.y0) * size};
    // Taken before the push, so it is the index this space is about to get.
    if (space) lastSpace = glyphs_.size();
    glyphs_.push_back(g);
    pen = x + g.advance;
    previous = m.glyph;
  }
  // Closes the last line, which has no break of its own. Empty text thus gives one empty line, and
  // text ending in a break gets an empty line after it.
  finish();
}

void TextLayout::EndWithEllipsis(const Font& font, const TextSettings& settings, TextLine& line, float width,
                                 size_t cutAt) {
  const float size = settings.fontSize;
  const GlyphMetrics& dots = font.Glyph(kEllipsis);
  const float dotsAdvance = dots.advance * size;
  // Drop characters from the line's end until the ellipsis fits after the last one, and never
  // leave a space or a line break before it.
  while (glyphs_.size() > line.firstGlyph) {
    const PlacedGlyph& last = glyphs_.back();
    if (!HasNoInk(last.codepoint) && EndOf(last) + dotsAdvance <= width) break;
    // Moves back with each dropped character, so the ellipsis ends up with the byte of the first
    // one hidden.
    cutAt = last.byteIndex;
    glyphs_.pop_back();
  }
  PlacedGlyph g;
  g.codepoint = kEllipsis;
  g.glyph = dots.glyph;
  g.byteIndex = cutAt;
  g.line = static_cast<int>(lines_.size());
  const float x = glyphs_.size() > line.firstGlyph ? EndOf(glyphs_.back()) : 0.0f;
  g.pen = {x, 0.0f};
  g.advance = dotsAdvance;
  g.ink = {x + dots.x0 * size, dots.y0 * size, (dots.x1 - dots.x0) * size, (dots.y1 - dots.y0) * size};
  glyphs_.push_back(g);
  line.glyphCount = glyphs_.size() - line.firstGlyph;
}

void TextLayout::Cut(const Font& font, const TextSettings& settings, const Rect& rect) {
  if (settings.overflow == TextOverflow::Overflow || lineHeight_ <= 0.0f) return;
  // A height of 100 with lines of 40 fits 2. The small tolerance keeps rounding from losing a
  // line: 79.999 / 40 still counts as 2.
  const size_t fit = static_cast<size_t>(std::max(0.0f, std::floor(rect.height / lineHeight_ + 1e-4f)));
  if (lines_.size() <= fit) return;
  truncated_ = true;
  // Not even one line fits: all glyphs go, but one empty line stays for CaretPosition.
  if (fit == 0) {
    glyphs_.clear();
    lines_.resize(1);
    lines_[0] = TextLine{};
    return;
  }
  const size_t firstHidden = lines_[fit].firstGlyph;
  // A hidden line without glyphs is the empty one after a final break, so the cut is at the end of
  // the text.
  const size_t cutAt = firstHidden < glyphs_.size() ? glyphs_[firstHidden].byteIndex : textSize_;
  glyphs_.resize(lines_[fit].firstGlyph);
  lines_.resize(fit);
  if (settings.overflow != TextOverflow::Ellipsis) return;
  TextLine& last = lines_.back();
  // The lines were numbered as they were made; the ellipsis joins the last one kept.
  const int index = static_cast<int>(lines_.size()) - 1;
  lines_.pop_back();
  EndWithEllipsis(font, settings, last, rect.width > 0.0f ? rect.width : INFINITY, cutAt);
  glyphs_.back().line = index;
  last.width = 0.0f;
  for (size_t i = last.firstGlyph; i < glyphs_.size(); ++i)
    if (!HasNoInk(glyphs_[i].codepoint)) last.width = std::max(last.width, EndOf(glyphs_[i]));
  lines_.push_back(last);
}

void TextLayout::Place(const Font&, const TextSettings& settings, const Rect& rect) {
  const float height = lineHeight_ * static_cast<float>(lines_.size());
  // The top of the block of lines. Two lines of 40 in the middle of a rectangle from 0 to 100 make
  // a block of 80 with its top at 90; with an ascent of 30 the baselines are 60 and 20.
  float top = rect.y + rect.height;
  if (settings.verticalAlignment == TextVerticalAlignment::Middle) top = rect.Center().y + height * 0.5f;
  else if (settings.verticalAlignment == TextVerticalAlignment::Bottom) top = rect.y + height;
  size_ = {0.0f, height};
  for (size_t i = 0; i < lines_.size(); ++i) {
    TextLine& line = lines_[i];
    line.left = rect.x;
    if (settings.alignment == TextAlignment::Center) line.left = rect.x + (rect.width - line.width) * 0.5f;
    else if (settings.alignment == TextAlignment::Right) line.left = rect.x + rect.width - line.width;
    line.baseline = top - ascent_ - lineHeight_ * static_cast<float>(i);
    size_.x = std::max(size_.x, line.width);
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      PlacedGlyph& glyph = glyphs_[g];
      glyph.pen += Vec2(line.left, line.baseline);
      glyph.ink.x += line.left;
      glyph.ink.y += line.baseline;
    }
  }
}

Vec2 TextLayout::CaretPosition(size_t byteIndex) const {
  // Glyphs are in byte order, so an offset inside a multi-byte character or on a dropped carriage
  // return lands on the next glyph.
  for (const PlacedGlyph& g : glyphs_)
    if (g.byteIndex >= byteIndex) return g.pen;
  const TextLine& last = lines_.back();
  // After a final line break the caret stands at the start of the empty last line.
  if (last.glyphCount == 0) return {last.left, last.baseline};
  const PlacedGlyph& g = glyphs_[last.firstGlyph + last.glyphCount - 1];
  return {EndOf(g), g.pen.y};
}

}  // namespace engine
