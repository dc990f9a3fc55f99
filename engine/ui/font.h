// A TrueType font from content ("@fonts/DejaVuSans.ttf", read by the content library like every
// content file): glyph metrics for layout and, for the
// renderer, an atlas of glyph pictures baked on first use. Metrics are in ems (multiply by the
// font size), so layout is the same headless and on screen. Read through Debian's stb_truetype;
// the font files are the content pack's own, trusted as the code is (the reader is not made for
// hostile files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GlyphMetrics {
  int glyph = 0;           // the font's glyph index; 0 is its "missing" glyph
  float advance = 0.0f;    // pen advance, ems
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // ink box from the pen on the baseline, ems, y up
};

// Where a glyph's picture sits in the atlas, in atlas pixels (origin top left), and where the
// picture goes from the pen on the baseline, in ems (y up); empty for a glyph without ink (a
// space).
struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  float left = 0.0f, top = 0.0f;
  bool IsEmpty() const { return width == 0 || height == 0; }
};

class Font final : public Asset {
 public:
  // Pictures are baked this many pixels per em.
  static constexpr int kAtlasPixelsPerEm = 64;

  ~Font() override;
  // `source`, when given, begins the text of errors.
  static std::unique_ptr<Font> FromMemory(std::string name, std::string_view source, std::vector<unsigned char> bytes);

  const std::string& Name() const { return name_; }
  float Ascent() const { return ascent_; }     // above the baseline, ems
  float Descent() const { return descent_; }   // below it, ems (negative)
  float LineGap() const { return lineGap_; }
  // Baseline to baseline, ems.
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }

  bool HasGlyph(char32_t codepoint) const;
  // Metrics of a character; a character the font lacks gets its missing glyph.
  const GlyphMetrics& Glyph(char32_t codepoint) const;
  // Extra advance between two glyphs, ems.
  float Kerning(int leftGlyph, int rightGlyph) const;

  // The glyph's place in the atlas, baking it first when needed (which may grow the atlas).
  const AtlasGlyph& Baked(int glyph);
  // One byte of coverage per pixel, rows top to bottom.
  const std::vector<unsigned char>& AtlasPixels() const { return atlas_; }
  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  // Changes whenever the atlas gains pictures, so a renderer knows to upload it again.
  uint64_t AtlasVersion() const { return atlasVersion_; }

 private:
  struct Reader;
  Font(std::string name, std::vector<unsigned char> bytes, std::unique_ptr<Reader> reader);

  std::string name_;
  std::vector<unsigned char> bytes_;
  std::unique_ptr<Reader> reader_;
  float emScale_ = 0.0f;  // font units to ems
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  mutable std::unordered_map<char32_t, GlyphMetrics> glyphs_;

  std::unordered_map<int, AtlasGlyph> baked_;
  std::vector<unsigned char> atlas_;
  int atlasWidth_ = 512, atlasHeight_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t atlasVersion_ = 0;
};

}  // namespace engine
