/*
 * Lays out short strings with the shipped DejaVu Sans and checks where the lines, glyphs and
 * carets land. Expected positions are worked out from the font's own metrics times the text size,
 * so they hold without pixel values copied in. A second layout measures strings first, and those
 * widths then size the rectangles that force a wrap or a cut. Glyph and line indexes refer to each
 * other: a line names its first glyph and glyph count, and a glyph names its line and its byte in
 * the text.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// googletest builds a new fixture for each test, so the font is read again every time and no
// layout carries over between tests.
class TextLayoutTest : public testing::Test {
 protected:
  // The width of `text` on one line at size 100.
  float Width(const std::string& text) {
    // This relies on an empty rectangle not wrapping. If its zero width did wrap, the first line
    // would hold just the first piece, and rectangles sized from the result would be too narrow.
    TextLayout single;
    single.Layout(*font, text, {100.0f}, Rect{});
    return single.Lines()[0].width;
  }
  // Rebuilds a line from the code points of its glyphs, so a line break shows up here when it has
  // a glyph of its own. The ellipsis comes back as its three UTF-8 bytes, and other characters
  // beyond ASCII become "?".
  std::string LineText(const TextLayout& layout, size_t line) {
    std::string out;
    const TextLine& l = layout.Lines()[line];
    for (size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
      const char32_t c = layout.Glyphs()[i].codepoint;
      if (c == 0x2026) out += "…";
      else if (c < 0x80) out += static_cast<char>(c);
      else out += "?";
    }
    return out;
  }

  std::unique_ptr<Font> font = LoadShippedFont("DejaVuSans.ttf");
  // Laid out several times within one test; each call has to replace the earlier lines and glyphs.
  TextLayout layout;
};

TEST_F(TextLayoutTest, PlacesGlyphsAlongTheBaselineWithKerning) {
  layout.Layout(*font, "AVA", {100.0f}, Rect{0, 0, 1000, 200});
  ASSERT_EQ(layout.Glyphs().size(), 3u);
  const PlacedGlyph& a = layout.Glyphs()[0];
  const PlacedGlyph& v = layout.Glyphs()[1];
  EXPECT_EQ(a.pen.x, 0.0f);
  // Y grows upward: the rectangle's top is at 0 + 200, and the baseline lies one ascent below it.
  EXPECT_FLOAT_EQ(a.pen.y, 200.0f - font->Ascent() * 100.0f) << "the first baseline hangs from the top";
  // Font metrics are per unit of text size, hence the factor 100. Kerning belongs to the pair, so
  // it moves V and leaves A at 0.
  const float kern = font->Kerning(font->Glyph('A').glyph, font->Glyph('V').glyph) * 100.0f;
  EXPECT_FLOAT_EQ(v.pen.x, font->Glyph('A').advance * 100.0f + kern);
  EXPECT_FLOAT_EQ(a.ink.x, font->Glyph('A').x0 * 100.0f);
  EXPECT_FLOAT_EQ(a.ink.y, a.pen.y + font->Glyph('A').y0 * 100.0f);
  EXPECT_FLOAT_EQ(a.ink.height, (font->Glyph('A').y1 - font->Glyph('A').y0) * 100.0f);
  EXPECT_EQ(v.byteIndex, 1u);
  EXPECT_FLOAT_EQ(layout.LineHeight(), font->LineHeight() * 100.0f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
  const float w = Width("Go");
  // Centred on the origin, spanning -500 to 500 across and -100 to 100 up, so the centred case
  // reduces to -w / 2 and lh / 2.
  const Rect rect{-500, -100, 1000, 200};
  struct Case {
    TextAlignment h;
    TextVerticalAlignment v;
    float left;
    float baseline;
  };
  const float lh = font->LineHeight() * 100.0f, asc = font->Ascent() * 100.0f;
  // Each baseline is the top of the line minus the ascent. For Bottom, the line's top is one line
  // height above the lower edge: -100 + lh.
  const Case cases[] = {
      {TextAlignment::Left, TextVerticalAlignment::Top, -500.0f, 100.0f - asc},
      {TextAlignment::Center, TextVerticalAlignment::Middle, -w / 2, lh / 2 - asc},
      {TextAlignment::Right, TextVerticalAlignment::Bottom, 500.0f - w, -100.0f + lh - asc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.h));
    layout.Layout(*font, "Go", {100.0f, c.h, c.v}, rect);
    EXPECT_NEAR(layout.Lines()[0].left, c.left, 1e-3f);
    EXPECT_NEAR(layout.Glyphs()[0].pen.x, c.left, 1e-3f);
    EXPECT_NEAR(layout.Lines()[0].baseline, c.baseline, 1e-3f);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
  const float twoWords = Width("aaa bbb");
  // The extra unit keeps rounding from pushing the second word off a line it fits exactly.
  layout.Layout(*font, "aaa bbb ccc", {100.0f}, Rect{0, 0, twoWords + 1.0f, 1000});
  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_EQ(LineText(layout, 0), "aaa bbb ");
  EXPECT_EQ(LineText(layout, 1), "ccc");
  EXPECT_FLOAT_EQ(layout.Lines()[0].width, twoWords) << "the space at the break does not count";
  // "aaa bbb " holds glyphs 0 to 7, the space at the break included, so glyph 8 is the first "c"
  // and starts again at the left edge.
  EXPECT_EQ(layout.Glyphs()[8].pen.x, 0.0f);
  EXPECT_FLOAT_EQ(layout.Lines()[1].baseline, layout.Lines()[0].baseline - layout.LineHeight());

  const float three = Width("www");
  layout.Layout(*font, "wwwwwwww", {100.0f}, Rect{0, 0, three + 1.0f, 1000});
  // With no space to break at, eight letters in room for three split as 3 + 3 + 2.
  ASSERT_EQ(layout.Lines().size(), 3u);
  EXPECT_EQ(LineText(layout, 0), "www");
  EXPECT_EQ(LineText(layout, 2), "ww");

  layout.Layout(*font, "aaa bbb ccc", {100.0f, TextAlignment::Left, TextVerticalAlignment::Top, false},
                Rect{0, 0, twoWords + 1.0f, 1000});
  EXPECT_EQ(layout.Lines().size(), 1u) << "no wrapping";
}

TEST_F(TextLayoutTest, LineBreaksInTheText) {
  layout.Layout(*font, "one\ntwo\r\n\nfour\n", {50.0f}, Rect{0, 0, 1000, 1000});
  // Four line breaks make five lines: "one", "two", an empty one, "four", and the empty one opened
  // by the final break.
  ASSERT_EQ(layout.Lines().size(), 5u);
  // The carriage return leaves no glyph, while the line feed stays as the last glyph of its line.
  EXPECT_EQ(LineText(layout, 1), "two\n");
  EXPECT_EQ(layout.Lines()[2].width, 0.0f);
  EXPECT_EQ(layout.Lines()[4].glyphCount, 0u);
  EXPECT_FLOAT_EQ(layout.Size().y, 5 * layout.LineHeight());
}

TEST_F(TextLayoutTest, CutsWhatDoesNotFit) {
  const float lh = font->LineHeight() * 100.0f;
  const float twoWords = Width("aaa bbb");
  // Room for two and a half lines: the text needs three, and a half line does not count as
  // fitting.
  const Rect twoLines{0, 0, twoWords + 1.0f, 2.5f * lh};
  layout.Layout(*font, "aaa bbb ccc ddd eee fff", {100.0f}, twoLines);
  EXPECT_EQ(layout.Lines().size(), 3u) << "overflow draws past the rectangle";
  EXPECT_FALSE(layout.Truncated());

  layout.Layout(*font, "aaa bbb ccc ddd eee fff", {100.0f, TextAlignment::Left, TextVerticalAlignment::Top, true,
                                                   TextOverflow::Truncate},
                twoLines);
  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_TRUE(layout.Truncated());
  EXPECT_EQ(LineText(layout, 1), "ccc ddd ");

  layout.Layout(*font, "aaa bbb ccc ddd eee fff", {100.0f, TextAlignment::Left, TextVerticalAlignment::Top, true,
                                                   TextOverflow::Ellipsis},
                twoLines);
  ASSERT_EQ(layout.Lines().size(), 2u);
  const std::string last = LineText(layout, 1);
  // The ellipsis takes three bytes in UTF-8, which is why three chars are compared.
  EXPECT_EQ(last.substr(last.size() - 3), "…");
  EXPECT_LE(layout.Lines()[1].width, twoWords + 1.0f);
  EXPECT_EQ(layout.Glyphs().back().line, 1);

  // Without wrapping a line too wide ends with the ellipsis, and the next line is kept.
  layout.Layout(*font, "aaa bbb ccc\nd", {100.0f, TextAlignment::Left, TextVerticalAlignment::Top, false,
                                         TextOverflow::Ellipsis},
                Rect{0, 0, twoWords, 3 * lh});
  // The rectangle has room for three lines and the text has two, so here the width alone causes
  // the cut.
  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_EQ(LineText(layout, 0).substr(0, 3), "aaa");
  // Four bytes: three of the ellipsis and one of the line feed, which survives the cut and still
  // ends the line.
  EXPECT_EQ(LineText(layout, 0).substr(LineText(layout, 0).size() - 4), "…\n");
  EXPECT_LE(layout.Lines()[0].width, twoWords);
  EXPECT_EQ(LineText(layout, 1), "d");

  layout.Layout(*font, "aaa", {100.0f, TextAlignment::Left, TextVerticalAlignment::Top, true, TextOverflow::Truncate},
                Rect{0, 0, 1000, lh * 0.5f});
  EXPECT_TRUE(layout.Glyphs().empty()) << "not even one line fits";
}

TEST_F(TextLayoutTest, LaysOutCyrillicWithRealGlyphs) {
  layout.Layout(*font, "Раунд 2", {40.0f}, Rect{0, 0, 1000, 100});
  // Five Cyrillic letters, a space and a digit: seven glyphs from twelve bytes.
  ASSERT_EQ(layout.Glyphs().size(), 7u);
  for (const PlacedGlyph& g : layout.Glyphs()) EXPECT_NE(g.glyph, 0) << static_cast<int>(g.codepoint);
  EXPECT_EQ(layout.Glyphs()[1].byteIndex, 2u) << "byte offsets of two-byte characters";
  EXPECT_EQ(layout.Glyphs()[5].codepoint, U' ');
}

TEST_F(TextLayoutTest, CaretStandsBeforeTheCharacterAtItsByte) {
  layout.Layout(*font, "ab\ncd", {100.0f}, Rect{0, 0, 1000, 1000});
  // The text is plain ASCII, so byte offsets and glyph indexes agree; the line feed is glyph 2.
  const auto& g = layout.Glyphs();
  EXPECT_EQ(layout.CaretPosition(0), g[0].pen);
  EXPECT_EQ(layout.CaretPosition(1), g[1].pen);
  EXPECT_EQ(layout.CaretPosition(2), g[2].pen) << "before the line break: the end of the first line";
  EXPECT_EQ(layout.CaretPosition(3), g[3].pen) << "after it: the start of the second";
  // Byte 5 is the end of the text and has no glyph, so the caret stands one advance past the last
  // one.
  EXPECT_FLOAT_EQ(layout.CaretPosition(5).x, g[4].pen.x + g[4].advance);
  layout.Layout(*font, "", {100.0f, TextAlignment::Center}, Rect{-50, 0, 100, 1000});
  EXPECT_EQ(layout.CaretPosition(0).x, 0.0f) << "an empty text's caret is where its line would start";
}

}  // namespace
}  // namespace engine::ui_test
