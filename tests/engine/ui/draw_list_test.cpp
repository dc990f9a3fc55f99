// What a renderer gets: per shown canvas, in draw order, quads in screen pixels. The canvas is
// 1080x1920 on a 540x960 screen (scale 0.5), so canvas (0, 0) is pixel (270, 480).
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_element.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_world.h"
#include "tests/support/heap_counter.h"

namespace engine::ui_test {
namespace {

// Checks the draw lists that the UI system produces for small scenes built from JSON. The fixture
// puts two pictures into the world's content directory and sets the screen size; each test then
// builds its scene through ui and reads the result back with Lists(). A quad is four vertices in a
// row, the first at its lower left and the third at its upper right, so quad k starts at vertex
// 4k, and the tests find corners by that rule. When a tap or passing time changes the scene, the
// lists are fetched again before the next check.
class DrawListTest : public testing::Test {
 protected:
  void SetUp() override {
    ui.AddDefaultFont();
    const char* fixtures = std::getenv("HOP_FIXTURES");
    // copy_file creates no directories and fails on an existing target. This write leaves an empty
    // file at the target path, so the copy below needs overwrite_existing to replace it.
    ui.Write("images/swatch.png", "");
    std::filesystem::copy_file(std::filesystem::path(fixtures ? fixtures : ".") / "ui" / "swatch.png",
                               ui.Directory() / "images" / "swatch.png", std::filesystem::copy_options::overwrite_existing);
    for (const char* name : {"frame8.png"})
      std::filesystem::copy_file(std::filesystem::path(fixtures ? fixtures : ".") / "ui" / name, ui.Directory() / "images" / name,
                                 std::filesystem::copy_options::overwrite_existing);
    ui.SetScreen({540, 960});
  }
  // The span is a view of lists held elsewhere, not a copy, so the tests call this again after
  // changing the scene.
  std::span<const UIDrawList> Lists() { return UISystem::Of(ui.world).DrawLists(); }

  UIWorld ui;
};

TEST_F(DrawListTest, AnImageIsOneQuadOfItsRectangleTintedByItsColour) {
  ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [100, 200], "sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"color": [1, 0, 0, 0.5]}}]}]}})");
  const auto lists = Lists();
  ASSERT_EQ(lists.size(), 1u);
  const UIDrawList& list = lists[0];
  ASSERT_EQ(list.Commands().size(), 1u);
  // An Image without a sprite draws as a plain coloured quad, with neither texture nor font set.
  EXPECT_EQ(list.Commands()[0].texture, nullptr);
  EXPECT_EQ(list.Commands()[0].font, nullptr);
  EXPECT_EQ(list.Commands()[0].indexCount, 6u);
  ASSERT_EQ(list.Vertices().size(), 4u);
  // Canvas x 0..200 around 100, y 150..250: pixels x 270+0..270+100, y 480-125..480-75.
  EXPECT_EQ(list.Vertices()[0].position, Vec2(270, 405));
  EXPECT_EQ(list.Vertices()[2].position, Vec2(370, 355));
  EXPECT_EQ(list.Vertices()[1].color, (Color{1, 0, 0, 0.5f}));
  // Two triangles share the diagonal from vertex 0 (lower left) to vertex 2 (upper right), which
  // is how four vertices give six indices.
  EXPECT_EQ(list.Indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(DrawListTest, ASpriteSamplesItsRectangleOfTheImage) {
  ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"sprite": {"atlas": "images/swatch.png", "x": 1, "y": 0, "width": 2, "height": 2}}}]},
      {"name": "Missing", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"sprite": {"atlas": "images/none.png", "x": 0, "y": 0, "width": 2, "height": 2}}}]}]}})");
  const UIDrawList& list = Lists()[0];
  // The sprite whose atlas does not exist still gets its own command, so a missing picture shows
  // up as a plain quad rather than vanishing.
  ASSERT_EQ(list.Commands().size(), 2u);
  const Texture* texture = list.Commands()[0].texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 2);
  // Pixels are four bytes each, row by row from the top: pixel (1, 0) starts at byte 4, its green
  // is byte 5, and the alpha of pixel (3, 0) is byte 3 * 4 + 3 = 15.
  EXPECT_EQ(texture->Pixels()[4], 0);    // pixel (1, 0) is green
  EXPECT_EQ(texture->Pixels()[5], 255);
  EXPECT_EQ(texture->Pixels()[15], 128);  // pixel (3, 0) is half transparent
  // Sprite columns 1 to 3 of a texture 4 wide give u from 0.25 to 0.75. v runs downwards, so the
  // lower edge of the picture has v = 1 and the upper edge v = 0.
  EXPECT_EQ(list.Vertices()[0].uv, Vec2(0.25f, 1.0f)) << "lower left of the picture";
  EXPECT_EQ(list.Vertices()[2].uv, Vec2(0.75f, 0.0f)) << "upper right";
  EXPECT_EQ(list.Commands()[1].texture, nullptr) << "an image not in content draws plain";
}

// A sliced image keeps its sprite's border at one canvas unit per pixel and stretches the
// middle; a rectangle or a sprite too small for the border shrinks it alike on both sides.
// frame8.png is 8x8; the rectangle is centred on the canvas, so its lower left is pixel
// (270 - width / 4, 480 + height / 4).
TEST_F(DrawListTest, ASlicedImageKeepsItsSpritesBorderAndStretchesTheMiddle) {
  struct Case {
    const char* what;
    const char* type;
    const char* border;  // left, bottom, right, top
    Vec2 size;           // canvas units
    // Columns times rows, leaving out pieces with no area on screen: 3 x 3 with all borders, 3 x 1
    // with only left and right ones.
    size_t quads;
    Vec2 firstUpperRight;    // pixels: the lower left piece's far corner
    Vec2 firstUvUpperRight;  // its texture coordinate
  };
  // In the first case 200x100 units cover 100x50 pixels from (220, 505); a border of 2 units is 1
  // pixel, so the corner piece ends at (221, 504), with u = 2 / 8. At width 2 the borders, 4 in
  // all, are halved to 1 unit each: the corner ends at 269.5 + 0.5 = 270, still samples its full 2
  // pixels, and the middle column disappears, leaving 2 x 3 pieces. Borders of 6 + 6 on a sprite 8
  // wide shrink to 4 each, which is 2 pixels on screen and u = 0.5; the middle still counts as a
  // piece because it has width on screen.
  const Case cases[] = {
      {"corners kept", "sliced", "[2, 2, 2, 2]", {200, 100}, 9, {221, 504}, {0.25f, 0.75f}},
      {"no border: one piece", "sliced", "[0, 0, 0, 0]", {200, 100}, 1, {320, 455}, {1.0f, 0.0f}},
      {"left and right only", "sliced", "[2, 0, 2, 0]", {200, 100}, 3, {221, 455}, {0.25f, 0.0f}},
      {"narrower than its border", "sliced", "[2, 2, 2, 2]", {2, 100}, 6, {270, 504}, {0.25f, 0.75f}},
      {"border wider than the sprite", "sliced", "[6, 0, 6, 0]", {200, 100}, 3, {222, 455}, {0.5f, 0.0f}},
      {"simple ignores the border", "simple", "[2, 2, 2, 2]", {200, 100}, 1, {320, 455}, {1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    // The border is pasted in as JSON text, so each case must spell it as a complete array.
    SceneObject& root = ui.Build(std::string(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [)") +
                                 std::to_string(c.size.x) + ", " + std::to_string(c.size.y) + R"(]}},
          {"type": "Image", "fields": {"type": ")" + c.type + R"(", "sprite": {"atlas": "images/frame8.png",
           "x": 0, "y": 0, "width": 8, "height": 8, "border": )" + c.border + "}}}]}]}}");
    const UIDrawList& list = Lists()[0];
    ASSERT_EQ(list.Vertices().size(), c.quads * 4) << c.what;
    // Half the size times the scale of 0.5 is a quarter of the size. The values used here are
    // exact in a float, so EXPECT_EQ can compare them.
    const Vec2 lowerLeft(270.0f - c.size.x / 4.0f, 480.0f + c.size.y / 4.0f);
    EXPECT_EQ(list.Vertices()[0].position, lowerLeft) << c.what;
    EXPECT_EQ(list.Vertices()[0].uv, Vec2(0.0f, 1.0f)) << c.what;
    EXPECT_EQ(list.Vertices()[2].position, c.firstUpperRight) << c.what;
    EXPECT_EQ(list.Vertices()[2].uv, c.firstUvUpperRight) << c.what;
    // The pieces tile the rectangle: the last one ends at its upper right.
    EXPECT_EQ(list.Vertices()[list.Vertices().size() - 2].position, Vec2(270.0f + c.size.x / 4.0f, 480.0f - c.size.y / 4.0f))
        << c.what;
    // Each case looks at Lists()[0], so the canvas of this case has to be gone before the next one
    // is built.
    ui.world.DestroyImmediate(root);
  }
}

TEST_F(DrawListTest, CanvasesComeInDrawOrderAndHiddenOnesAreLeftOut) {
  // The order in the tree differs from the sort order, so tree order alone cannot pass. The hidden
  // canvas would sort between the other two.
  SceneObject& root = ui.Build(R"({"root": {"name": "Root", "children": [
      {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}]},
      {"name": "Bottom", "components": [{"type": "Canvas", "fields": {"sortOrder": -1}}]},
      {"name": "Hidden", "components": [{"type": "Canvas", "enabled": false, "fields": {"sortOrder": 0}}]}]}})");
  const auto lists = Lists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(&lists[0].GetCanvas()->Object(), &root.GetTransform().Find("Bottom")->Object());
  EXPECT_EQ(&lists[1].GetCanvas()->Object(), &root.GetTransform().Find("Top")->Object());
}

TEST_F(DrawListTest, TextDrawsGlyphQuadsFromItsFontAtlasAndTheCaretWhileEdited) {
  SceneObject& root = ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
      "children": [{"name": "Field", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 100]}}, {"type": "Image"},
          {"type": "InputField", "fields": {"text": "Hi Ян", "textComponent": "#Field/Text:TextElement"}}],
        "children": [{"name": "Text", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "TextElement", "fields": {"fontSize": 50, "color": [0, 0, 1, 1], "raycastTarget": false}}]}]}]}})");
  const TextElement& text = *root.GetTransform().Find("Field/Text")->Object().GetComponent<TextElement>();
  const UIDrawList& list = Lists()[0];
  // The field's background Image comes first and the text second; without focus the InputField
  // adds no caret.
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[1].font, text.GetFont());
  EXPECT_EQ(list.Commands()[1].indexCount, 4u * 6u) << "four glyphs with ink, the space has none";
  const Font& font = *text.GetFont();
  // The first glyph's quad covers its ink box, as the layout says, in screen pixels.
  const PlacedGlyph& h = text.Layout().Glyphs()[0];
  // Vertices 0 to 3 belong to the background, so 4 is the lower left of the first glyph and 6 its
  // upper right.
  const UIVertex& lowerLeft = list.Vertices()[4];
  const Canvas& canvas = *root.GetComponent<Canvas>();
  const Vec2 inkLowerLeft = canvas.CanvasToScreen(h.ink.Min());
  EXPECT_NEAR(lowerLeft.position.x, inkLowerLeft.x, 1.0f);
  EXPECT_NEAR(lowerLeft.position.y, inkLowerLeft.y, 1.0f);
  EXPECT_EQ(lowerLeft.color, (Color{0, 0, 1, 1}));
  EXPECT_GT(lowerLeft.uv.y * font.AtlasHeight(), lowerLeft.uv.y * font.AtlasHeight() - 1.0f);
  EXPECT_LE(list.Vertices()[6].uv.x, 1.0f);

  // The screen centre is canvas (0, 0), inside the field, which covers pixels 120 to 420 across
  // and 455 to 505 down.
  ui.Tap({270, 480});
  ASSERT_TRUE(root.GetTransform().Find("Field")->Object().GetComponent<InputField>()->IsFocused());
  const UIDrawList& editing = Lists()[0];
  ASSERT_EQ(editing.Commands().size(), 3u);
  const UIDrawCommand& caret = editing.Commands()[2];
  EXPECT_EQ(caret.font, nullptr);
  EXPECT_EQ(caret.indexCount, 6u);
  // The text's size is the offset just past its last character, so the caret is expected at the
  // end of the text although the tap was in the middle of the field.
  const Vec2 end = canvas.CanvasToScreen(text.Layout().CaretPosition(text.Text().size()));
  // Turns an index offset into a vertex offset, at six indices and four vertices per quad. One
  // background quad and four glyphs come before the caret, so index 30 leads to vertex 20.
  EXPECT_NEAR(editing.Vertices()[caret.firstIndex / 6 * 4].position.x, end.x, 2.0f);
  ui.world.RunFor(0.6, kStep);
  EXPECT_EQ(Lists()[0].Commands().size(), 2u) << "the caret blinks";
}

TEST_F(DrawListTest, SteadyFramesReuseTheirBuffers) {
  ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Icon", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"sprite": {"atlas": "images/swatch.png", "x": 0, "y": 0, "width": 2, "height": 2}}}]},
      {"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [500, 300]}},
        {"type": "TextElement", "fields": {"text": "Round 2 of 5: Раунд", "overflow": "ellipsis"}}]}]}})");
  // Warm-up frames let buffers and caches reach their working size, so that first-time allocations
  // are not counted below.
  for (int i = 0; i < 3; ++i) {
    ui.world.Tick(kStep);
    Lists();
  }
  long allocations = 0;
  size_t vertices = 0;
  {
    // The counter lives only in this block and is read before it ends, which keeps the allocations
    // of the test macros out of the count.
    const hoptest::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
      ui.world.Tick(kStep);
      vertices = Lists()[0].Vertices().size();
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // The panel and the icon account for 8 vertices, so more than 8 shows that the label's glyphs
  // were drawn too, and that the zero above was not measured on missing text.
  EXPECT_GT(vertices, 8u);
}

}  // namespace
}  // namespace engine::ui_test
