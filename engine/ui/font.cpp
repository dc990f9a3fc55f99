/*
 * Turns the bytes of a TrueType file into glyph metrics in ems and an atlas of glyph pictures.
 * FromMemory checks the bytes before stb_truetype parses them, then stores the font-wide scale
 * that every later measure is multiplied by. Glyph and Baked each fill a cache on first request,
 * the first keyed by character and the second by glyph index, so a caller goes from a character
 * through its metrics to its picture.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_truetype.h>

namespace engine {

struct Font::Reader {
  stbtt_fontinfo info{};
};

namespace {

constexpr int kPadding = 1;  // empty pixels around each picture, so filtering does not bleed

uint32_t ReadU32(const std::vector<unsigned char>& b, size_t at) {
  // Font files store numbers high byte first: the bytes 0, 0, 1, 44 give 300.
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::string Problem(std::string_view source, const std::string& reason) {
  return source.empty() ? reason : std::string(source) + ": " + reason;
}

// stb_truetype trusts the table directory; a table said to lie past the end of the file is
// refused here, before it reads there.
bool TablesInside(const std::vector<unsigned char>& bytes) {
  const size_t tables = (size_t{bytes[4]} << 8) | bytes[5];
  // The directory itself must fit before its records are read: 12 header bytes and 16 per table,
  // so 10 tables need 172 bytes.
  if (12 + tables * 16 > bytes.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = 12 + i * 16;
    // The sum is taken in 64 bits, since two large 32-bit values could wrap round and pass the
    // check.
    const uint64_t offset = ReadU32(bytes, record + 8), length = ReadU32(bytes, record + 12);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

}  // namespace

Font::Font(std::string name, std::vector<unsigned char> bytes, std::unique_ptr<Reader> reader)
    : name_(std::move(name)), bytes_(std::move(bytes)), reader_(std::move(reader)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::FromMemory(std::string name, std::string_view source, std::vector<unsigned char> bytes) {
  // stb_truetype reads tables at offsets the file gives; a file shorter than its headers is
  // refused before it looks.
  if (bytes.size() < 12) throw FontError(Problem(source, "not a TrueType font (too short)"));
  auto reader = std::make_unique<Reader>();
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0) throw FontError(Problem(source, "not a TrueType font"));
  // TablesInside reads the directory from the start of the file, so only a font at offset 0 can go
  // on.
  if (offset > 0) throw FontError(Problem(source, "a font collection; give one TrueType font"));
  if (!TablesInside(bytes)) throw FontError(Problem(source, "not a TrueType font (its tables lie past its end)"));
  if (!stbtt_InitFont(&reader->info, bytes.data(), offset))
    throw FontError(Problem(source, "not a TrueType font"));
  // The reader points into the bytes: they move into the font, and a vector's buffer moves with it.
  std::unique_ptr<Font> font(new Font(std::move(name), std::move(bytes), std::move(reader)));
  stbtt_fontinfo& info = font->reader_->info;
  font->emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = ascent * font->emScale_;
  font->descent_ = descent * font->emScale_;
  font->lineGap_ = gap * font->emScale_;
  // Written as negated comparisons so that a NaN is refused too.
  if (!(font->emScale_ > 0.0f) || !(font->LineHeight() > 0.0f))
    throw FontError(Problem(source, "the font has no usable size"));
  return font;
}

bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&reader_->info, static_cast<int>(codepoint)) != 0; }

// Const for callers, yet it fills the mutable cache. References to elements of an unordered_map
// survive later insertions, so the result stays valid as more characters are looked up.
const GlyphMetrics& Font::Glyph(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  const stbtt_fontinfo& info = reader_->info;
  GlyphMetrics m;
  m.glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, m.glyph, &advance, &bearing);
  m.advance = advance * emScale_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetGlyphBox(&info, m.glyph, &x0, &y0, &x1, &y1)) {
    m.x0 = x0 * emScale_;
    m.y0 = y0 * emScale_;
    m.x1 = x1 * emScale_;
    m.y1 = y1 * emScale_;
  }
  return glyphs_.emplace(codepoint, m).first->second;
}

// Takes glyph indices, as found in GlyphMetrics::glyph, not characters.
float Font::Kerning(int leftGlyph, int rightGlyph) const {
  return stbtt_GetGlyphKernAdvance(&reader_->info, leftGlyph, rightGlyph) * emScale_;
}

// Packs pictures left to right on shelves. A shelf is as tall as its tallest picture, and a new
// one starts below it when the row is full: at shelfX_ 480, a picture 40 wide needs 521 of 512
// pixels and moves down.
const AtlasGlyph& Font::Baked(int glyph) {
  if (auto it = baked_.find(glyph); it != baked_.end()) return it->second;
  const stbtt_fontinfo& info = reader_->info;
  const float scale = emScale_ * kAtlasPixelsPerEm;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  AtlasGlyph placed;
  const int w = x1 - x0, h = y1 - y0;
  // A glyph without ink, or one too wide for the atlas, is cached as an empty place and leaves the
  // atlas and its version alone.
  if (w > 0 && h > 0 && w + kPadding <= atlasWidth_) {
    if (shelfX_ + w + kPadding > atlasWidth_) {  // next shelf
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    const int needed = shelfY_ + h + kPadding;
    if (needed > atlasHeight_) {
      int height = std::max(atlasHeight_, 64);
      while (height < needed) height *= 2;
      // Only the height grows, doubling from 64 (a need of 100 gives 128). As the width is fixed,
      // resizing just adds rows at the bottom and earlier places stay right.
      atlas_.resize(static_cast<size_t>(atlasWidth_) * height, 0);
      atlasHeight_ = height;
    }
    // The bitmap box has y down, hence the minus: a y0 of -48 puts the top 0.75 em above the
    // baseline.
    placed = {shelfX_ + kPadding, shelfY_ + kPadding, w, h, static_cast<float>(x0) / kAtlasPixelsPerEm,
              static_cast<float>(-y0) / kAtlasPixelsPerEm};
    stbtt_MakeGlyphBitmap(&info, atlas_.data() + static_cast<size_t>(placed.y) * atlasWidth_ + placed.x, w, h,
                          atlasWidth_, scale, scale, glyph);
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    ++atlasVersion_;
  }
  return baked_.emplace(glyph, placed).first->second;
}

}  // namespace engine
