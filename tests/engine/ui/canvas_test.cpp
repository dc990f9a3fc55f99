#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// The reference area always fits whole; the canvas reaches further along the longer side.
TEST(Canvas, ScalesItsReferenceToFitTheScreen) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
  };
  const Case cases[] = {
      {{0, 0}, 1.0f, {1080, 1920}},              // no size reported yet: the reference itself
      {{1080, 1920}, 1.0f, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},          // a smaller phone of the same shape
      {{1080, 2400}, 1.0f, {1080, 2400}},        // a taller phone: more height
      {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // a landscape window: the height fits
      {{1000, 1000}, 1000.0f / 1920.0f, {1920, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    UIWorld ui;
    Canvas& canvas = ui.world.CreateObject("Canvas").AddComponent<Canvas>();
    ui.SetScreen(c.screen);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
    const Rect rect = canvas.GetRect();
    EXPECT_NEAR(rect.width, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(rect.height, c.canvasSize.y, 0.01f);
    EXPECT_NEAR(rect.Center().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rect.Center().y, 0.0f, 1e-3f);
  }
}

TEST(Canvas, MapsCanvasUnitsToScreenPixels) {
  UIWorld ui;
  Canvas& canvas = ui.world.CreateObject("Canvas").AddComponent<Canvas>();
  ui.SetScreen({540, 960});
  // Origin at the centre, y up on the canvas, y down on the screen.
  EXPECT_EQ(canvas.CanvasToScreen({0, 0}), Vec2(270, 480));
  EXPECT_EQ(canvas.CanvasToScreen({-540, 960}), Vec2(0, 0));
  EXPECT_EQ(canvas.CanvasToScreen({540, -960}), Vec2(540, 960));
  EXPECT_EQ(canvas.ScreenToCanvas({0, 960}), Vec2(-540, -960));
  EXPECT_EQ(canvas.ScreenToCanvas(canvas.CanvasToScreen({123, -45})), Vec2(123, -45));
}

TEST(Canvas, DesignerFieldsAndNesting) {
  UIWorld ui;
  SceneObject& root = ui.Build(R"({"root": {"name": "UI", "components": [
      {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "sortOrder": 3}}],
      "children": [{"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas", "enabled": false}]}]}})");
  Canvas& outer = *root.GetComponent<Canvas>();
  Canvas& inner = *root.GetTransform().Find("Screen")->Object().GetComponent<Canvas>();
  EXPECT_EQ(outer.ReferenceResolution(), Vec2(720, 1280));
  EXPECT_EQ(outer.SortOrder(), 3);
  EXPECT_TRUE(outer.IsRootCanvas());
  EXPECT_EQ(inner.ParentCanvas(), &outer);
  EXPECT_EQ(&inner.RootCanvas(), &outer);
  EXPECT_FALSE(inner.IsShown());
  inner.SetEnabled(true);
  EXPECT_TRUE(inner.IsShown());
  // A nested canvas scales with its root.
  EXPECT_FLOAT_EQ(inner.ScaleFactor(), outer.ScaleFactor());
  outer.SetEnabled(false);
  EXPECT_FALSE(inner.IsShown()) << "hiding a canvas hides the canvases inside it";
}

}  // namespace
}  // namespace engine::ui_test
