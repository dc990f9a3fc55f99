/*
 * Loads shipped DejaVu fonts and checks three stages of a font's life: its metrics, the lazy
 * baking of glyph pictures into an atlas, and the rejection of bytes that are no TrueType data.
 * Characters go through Glyph() to a glyph index, and that index, not the character, is what
 * Kerning() and Baked() take. The atlas starts empty and its version moves when a picture is
 * added, so the baking checks depend on their order.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

TEST(Font, ReadsDejaVuSansMetrics) {
  const std::unique_ptr<Font> font = LoadShippedFont("DejaVuSans.ttf");
  EXPECT_EQ(font->Name(), "DejaVuSans");
  EXPECT_GT(font->Ascent(), 0.7f);
  EXPECT_LT(font->Descent(), -0.1f);
  // Descent is negative, so subtracting it adds the part below the baseline.
  EXPECT_NEAR(font->LineHeight(), font->Ascent() - font->Descent() + font->LineGap(), 1e-6f);
  for (const char32_t c : {U'A', U'z', U'Ж', U'ё', U'…', U'0'}) EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
  EXPECT_FALSE(font->HasGlyph(0x10FFFD));
  const GlyphMetrics& a = font->Glyph('A');
  EXPECT_GT(a.glyph, 0);
  EXPECT_GT(a.advance, 0.5f);
  EXPECT_LT(a.advance, 0.9f);
  EXPECT_GT(a.x1, a.x0);
  EXPECT_GT(a.y1, 0.6f) << "a capital stands on the baseline";
  const GlyphMetrics& space = font->Glyph(' ');
  EXPECT_GT(space.advance, 0.0f);
  EXPECT_EQ(font->Glyph(0x10FFFD).glyph, 0) << "a missing character gets the missing glyph";
  EXPECT_LT(font->Kerning(font->Glyph('A').glyph, font->Glyph('V').glyph), 0.0f) << "AV is kerned";
}

TEST(Font, BakesGlyphPicturesIntoItsAtlasOnFirstUse) {
  const std::unique_ptr<Font> font = LoadShippedFont("DejaVuSans-Bold.ttf");
  EXPECT_EQ(font->AtlasHeight(), 0);
  // Held as a copy, so the position can be compared after many more glyphs are baked.
  const AtlasGlyph a = font->Baked(font->Glyph('A').glyph);
  const uint64_t version = font->AtlasVersion();
  EXPECT_GT(version, 0u);
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_GT(font->AtlasHeight(), 0);
  EXPECT_EQ(font->AtlasPixels().size(), static_cast<size_t>(font->AtlasWidth()) * font->AtlasHeight());
  // The picture has ink inside its box.
  int inked = 0;
  // Atlas pixels are one byte each, row by row, so (x, y) sits at y * width + x.
  for (int y = a.y; y < a.y + a.height; ++y)
    for (int x = a.x; x < a.x + a.width; ++x) inked += font->AtlasPixels()[y * font->AtlasWidth() + x] > 128;
  EXPECT_GT(inked, a.width * a.height / 8);
  // Glyph metrics are in ems. The A stands on the baseline, so its top alone gives the picture's
  // height, within two pixels for rounding.
  EXPECT_NEAR(a.height, font->Glyph('A').y1 * Font::kAtlasPixelsPerEm, 2.0f);

  font->Baked(font->Glyph('A').glyph);
  EXPECT_EQ(font->AtlasVersion(), version) << "baked once";
  EXPECT_TRUE(font->Baked(font->Glyph(' ').glyph).IsEmpty());
  // Enough glyphs to need more rows: earlier pictures keep their place.
  for (char32_t c = 0x410; c < 0x450; ++c) font->Baked(font->Glyph(c).glyph);
  EXPECT_EQ(font->Baked(font->Glyph('A').glyph).x, a.x);
  EXPECT_EQ(font->Baked(font->Glyph('A').glyph).y, a.y);
}

TEST(Font, RefusesWhatIsNoFont) {
  // Empty input, bytes with no known tag, and a bare OpenType tag with nothing after it.
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, std::vector<unsigned char>(40, 0xAB), std::vector<unsigned char>{'O', 'T', 'T', 'O'}}) {
    try {
      Font::FromMemory("bad", "fonts/bad.ttf", bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find("fonts/bad.ttf: not a TrueType font"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::ui_test
