/*
 * Checks how a UI element's rectangle and local position follow from its anchors, pivot, size and
 * anchored position, and how they stay right when the surroundings change. Anchors are fractions
 * of the parent's rectangle; the size is added to the span between them, and the anchored position
 * is an offset from the point that the pivot picks within that span. Most tests build elements
 * under one canvas, then move, resize or reparent something and read the numbers back. Reads
 * follow directly after the setters, while a destroyed parent or component gets a Tick first.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

class RectTransformTest : public testing::Test {
 protected:
  // Makes an element below `parent` and sets the five layout values. The parent's own rectangle
  // matters as soon as it is read, so tests create outer elements first. The world owns the
  // result.
  RectTransform& Child(Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rt = ui.world.CreateObject("Child", &parent).AddComponent<RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  UIWorld ui;
  // Members are initialised in the order they are declared, so `ui` must come before the canvas
  // object and that before the canvas.
  SceneObject& canvasObject = ui.world.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

// Canvas 1080x1920, centred: x from -540 to 540, y from -960 to 960.
TEST_F(RectTransformTest, PlacesItsTransformFromAnchorsPivotAndPosition) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 local;  // expected local position
    // In the element's own space, with the pivot at (0, 0): x is -pivot.x * width and y is
    // -pivot.y * height.
    Rect rect;   // expected rectangle
  };
  // In the second case the anchor is the canvas corner (540, 960), and the offset (-20, -30) gives
  // (520, 930). In the third the anchors span 1080, and the size of -40 leaves a width of 1040.
  // Its pivot lies halfway along the bottom edge, so x is 0 and y is -960 + 40 = -920.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {10, 20}, {-100, -50, 200, 100}},
      {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {520, 930}, {-100, -50, 100, 50}},
      {"stretched full width along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 120}, {0, -920}, {-520, 0, 1040, 120}},
      {"stretched over everything", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rt = Child(canvasObject.GetTransform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    EXPECT_EQ(Vec2(rt.GetTransform().LocalPosition()), c.local);
    EXPECT_EQ(rt.GetRect(), c.rect);
    EXPECT_EQ(rt.Width(), c.rect.width);
    EXPECT_EQ(rt.AnchoredPosition(), c.position);
  }
}

TEST_F(RectTransformTest, NestsInsideItsParentsRectangle) {
  // The lower half of the canvas: 1080 by 960, with its middle 480 below the canvas centre.
  RectTransform& panel = Child(canvasObject.GetTransform(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Hangs from the panel's top edge: 1080 - 100 = 980 wide, with its pivot at the panel's top-left
  // corner, (-540, 480).
  RectTransform& bar = Child(panel.GetTransform(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {-100, 50});
  EXPECT_EQ(panel.GetRect(), (Rect{-540, -480, 1080, 960}));
  EXPECT_EQ(Vec2(panel.GetTransform().LocalPosition()), Vec2(0, -480));
  EXPECT_EQ(bar.GetRect(), (Rect{0, -50, 980, 50}));
  EXPECT_EQ(Vec2(bar.GetTransform().LocalPosition()), Vec2(-540, 480));
  // Resizing the parent carries the stretched child along.
  panel.SetSizeDelta({-80, 0});
  // The panel is now 1000 wide, so the bar has 1000 - 100 = 900 and its left end moves from -540
  // to -500.
  EXPECT_EQ(bar.Width(), 900.0f);
  EXPECT_EQ(Vec2(bar.GetTransform().LocalPosition()), Vec2(-500, 480));
}

// Tweens and screen moves set the Transform; the anchored position follows it.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rt = Child(canvasObject.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
  rt.GetTransform().SetLocalPosition({500, 900, 7});
  // Measured from the anchor at (540, 960): 500 - 540 = -40 and 900 - 960 = -60.
  EXPECT_EQ(rt.AnchoredPosition(), Vec2(-40, -60));
  rt.SetAnchoredPosition({0, 0});
  EXPECT_EQ(rt.GetTransform().LocalPosition(), Vec3(540, 960, 7)) << "z is left alone";
}

TEST_F(RectTransformTest, ScreenResizeKeepsAnchoredElementsInTheirCorners) {
  RectTransform& corner = Child(canvasObject.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
  RectTransform& bottom = Child(canvasObject.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 100});
  ui.SetScreen({1920, 1080});  // canvas 3413.33 x 1920
  // The canvas keeps its height of 1920 and widens to 1920 / 0.5625 = 3413.33, so the corner's x
  // changes while its y stays at 960 - 30 = 930.
  const float halfWidth = 1920.0f / 0.5625f / 2.0f;
  EXPECT_NEAR(corner.GetTransform().LocalPosition().x, halfWidth - 20.0f, 0.01f);
  EXPECT_NEAR(corner.GetTransform().LocalPosition().y, 930.0f, 0.01f);
  EXPECT_NEAR(bottom.Width(), 2.0f * halfWidth, 0.01f);
  // The resize moves the Transform, but that must not be read back as a new anchored position, or
  // the element would drift from its corner.
  EXPECT_NEAR(corner.AnchoredPosition().x, -20.0f, 0.01f);
  EXPECT_NEAR(corner.AnchoredPosition().y, -30.0f, 0.01f);
}

TEST_F(RectTransformTest, ReparentedElementMeasuresFromItsNewParent) {
  RectTransform& row = Child(canvasObject.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {600, 80});
  RectTransform& marker = Child(canvasObject.GetTransform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {30, 30}, {20, 20});
  marker.GetTransform().SetParent(&row.GetTransform());
  // Set after the move, so the result depends on the new parent's rectangle and not on where the
  // marker was.
  marker.SetAnchoredPosition({0, 0});
  // The new parent's lower-left corner, in the row's space.
  EXPECT_EQ(Vec2(marker.GetTransform().LocalPosition()), Vec2(-300, -80));
  // The canvas centre is the world's origin here. The row's top edge lies 200 below the canvas top
  // and the marker is at the row's bottom, 80 further down: y = 680.
  EXPECT_EQ(marker.GetTransform().Position(), Vec3(-300, 960 - 200 - 80, 0));
}

// The rectangle an element measures from is looked up once and kept: it must follow a parent
// that gains or loses what gives it a rectangle, and a move to another parent.
TEST_F(RectTransformTest, MeasuresFromWhatItsParentCarriesNow) {
  SceneObject& holder = ui.world.CreateObject("Holder", &canvasObject.GetTransform());
  SceneObject& other = ui.world.CreateObject("Other", &canvasObject.GetTransform());
  other.AddComponent<RectTransform>().SetSizeDelta({40, 20});
  // Stretched with no margin, so its rectangle has the size of whatever the parent offers and
  // shows directly which one was used.
  RectTransform& fill = Child(holder.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  const Rect empty{};
  const Rect full{-540, -960, 1080, 1920};
  EXPECT_EQ(fill.GetRect(), empty) << "a parent with no rectangle of its own";

  RectTransform& frame = holder.AddComponent<RectTransform>();
  frame.SetSizeDelta({200, 100});
  EXPECT_EQ(fill.GetRect(), (Rect{-100, -50, 200, 100})) << "the parent gained a RectTransform";

  ui.world.Destroy(frame);
  // The removal is measured after a frame has passed, not straight after Destroy().
  ui.world.Tick(kStep);
  EXPECT_EQ(fill.GetRect(), empty) << "the parent's RectTransform is gone";

  holder.AddComponent<Canvas>();
  EXPECT_EQ(fill.GetRect(), full) << "the parent is a nested canvas now";

  fill.GetTransform().SetParent(&other.GetTransform());
  // A rectangle kept from the old parent would still have the canvas size here.
  EXPECT_EQ(fill.GetRect(), (Rect{-20, -10, 40, 20})) << "moved under another element";

  // A new parent made after the old one is destroyed measures for itself, wherever it lives.
  ui.world.Destroy(holder);
  ui.world.Tick(kStep);
  SceneObject& fresh = ui.world.CreateObject("Fresh", &canvasObject.GetTransform());
  fill.GetTransform().SetParent(&fresh.GetTransform());
  // An answer kept from either earlier parent would not be empty. The next step checks that this
  // empty result is not kept either once the parent gains a rectangle.
  EXPECT_EQ(fill.GetRect(), empty);
  fresh.AddComponent<RectTransform>().SetSizeDelta({60, 30});
  EXPECT_EQ(fill.GetRect(), (Rect{-30, -15, 60, 30}));
}

TEST(RectTransformContent, DesignerFieldsPlaceTheObject) {
  UIWorld ui;
  SceneObject& root = ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}],
      "children": [{"name": "Bar", "position": [0, 0, 5], "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [-20, 64]}}]}]}})");
  const RectTransform& bar = *root.GetTransform().Find("Bar")->Object().GetComponent<RectTransform>();
  // The anchored position sets x and y: 960 - 10 = 950. The depth of 5 comes from the object's own
  // "position" field and is left alone.
  EXPECT_EQ(bar.GetTransform().LocalPosition(), Vec3(0, 950, 5));
  // 1080 - 20 = 1060 wide, and the pivot in the middle of the top edge puts the rectangle wholly
  // below it.
  EXPECT_EQ(bar.GetRect(), (Rect{-530, -64, 1060, 64}));
  EXPECT_EQ(bar.AnchoredPosition(), Vec2(0, -10));
}

}  // namespace
}  // namespace engine::ui_test
