// Taps at screen pixels, as the front end queues them, against UIs described in content. The
// canvas is 1080x1920 on a screen of the same size, so canvas (0, 0) is pixel (540, 960).
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// A button of 200x100 at canvas (x, y): pixels x+440..x+640, 910-y..1010-y.
std::string ButtonJson(const std::string& name, int x, int y, const std::string& extra = "") {
  // `extra` is pasted right after the "interactable" field, so it must be empty or begin with a
  // comma. It may name "interactable" again, and the later value is then expected to win. For the
  // position (0, 300) the button covers pixels 440..640 across and 610..710 down.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "sizeDelta": [200, 100]}},
      {"type": "Image"}, {"type": "Button", "fields": {"interactable": true)" + extra + "}}]}";
}

// `canvasFields` and `children` are pasted in as they are: either may be empty, and several
// children need commas between them. Without the raycaster the canvas still has its place in the
// order but takes no taps.
std::string CanvasJson(const std::string& name, const std::string& canvasFields, const std::string& children,
                       bool raycaster = true) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {)" + canvasFields + "}}" +
         (raycaster ? R"(, {"type": "GraphicRaycaster"})" : "") + R"(], "children": [)" + children + "]}";
}

// The tests share one way of working: build a UI from JSON, attach counters with Count(), then
// press and release at pixels and compare the counters with what the input state says about
// consumption. Whether the UI consumed the pointer is checked apart from clicks, since a tap can
// be taken without clicking anything.
class PointerDispatchTest : public testing::Test {
 protected:
  // Counts the clicks of the named button, found anywhere below `root`.
  int& Count(SceneObject& root, const std::string& path) {
    Transform* t = root.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    // A std::map keeps its elements in place when others are added, so the returned reference and
    // the one in the listener stay valid while further buttons are counted. Calling this twice for
    // one path would add a second listener and count each click double.
    int& count = clicks_[path];
    // EXPECT_NE does not stop the test, hence the check for null. An object that is found must
    // carry a Button.
    if (t) t->Object().GetComponent<Button>()->OnClick().AddListener([&count] { ++count; });
    return count;
  }

  UIWorld ui;
  std::map<std::string, int> clicks_;
};

TEST_F(PointerDispatchTest, TapOnAButtonClicksItAndIsConsumed) {
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "", ButtonJson("Play", 0, 0)) + "}");
  int& play = Count(root, "Play");

  ui.Press({540, 960});
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  EXPECT_EQ(play, 0) << "a press alone is no click";
  // The pointer has moved a little since the press. What counts is that both points lie on the
  // same button, not that they are equal.
  ui.Release({545, 970});
  EXPECT_TRUE(ui.world.Input().PointerConsumed()) << "the release of a taken press is the UI's too";
  EXPECT_EQ(play, 1);

  // The button covers 440..640 by 910..1010, and this is one pixel in from its lower-left corner.
  ui.Tap({441, 1009});  // just inside the corner
  EXPECT_EQ(play, 2);
}

TEST_F(PointerDispatchTest, TapOnEmptyScreenReachesTheGame) {
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "", ButtonJson("Play", 0, 0)) + "}");
  int& play = Count(root, "Play");
  ui.Press({100, 100});
  // The press stays visible to the game; the UI just does not mark it as consumed.
  EXPECT_TRUE(ui.world.Input().PointerDown());
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
  ui.Release({100, 100});
  EXPECT_TRUE(ui.world.Input().PointerUp());
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
  EXPECT_EQ(play, 0);
}

// A click is a press and a release on the same button.
TEST_F(PointerDispatchTest, PressAndReleaseMustMeetOnOneButton) {
  SceneObject& root = ui.Build(R"({"root": )" +
                               CanvasJson("UI", "", ButtonJson("A", 0, 0) + "," + ButtonJson("B", 0, 300)) + "}");
  int& a = Count(root, "A");
  int& b = Count(root, "B");
  ui.Press({540, 960});   // on A
  // B is centred 300 above A, at pixel row 960 - 300 = 660. Neither button is clicked, but the UI
  // keeps the release because it took the press.
  ui.Release({540, 660}); // on B
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  ui.Press({540, 960});   // on A
  ui.Release({100, 100}); // off every button
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  ui.Press({100, 100});   // on nothing: the game's
  // The press decides who owns the release: this one began on empty screen, so the game gets it
  // even over a button.
  ui.Release({540, 960}); // on A: not a click, and the game's release
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);

  // Press and release queued within one frame still click.
  ui.world.Input().QueuePointerPress({540, 660});
  // Both events wait for the same Tick, so the press has to be handled before the release instead
  // of being replaced by it.
  ui.world.Input().QueuePointerRelease({540, 660});
  ui.world.Tick(kStep);
  EXPECT_EQ(b, 1);
}

TEST_F(PointerDispatchTest, ANonInteractableButtonTakesTheTapAndIgnoresIt) {
  // `extra` names "interactable" a second time, and the test relies on the later false taking
  // effect.
  SceneObject& root = ui.Build(R"({"root": )" +
                               CanvasJson("UI", "", ButtonJson("Play", 0, 0, R"(, "interactable": false)")) + "}");
  int& play = Count(root, "Play");
  ui.Press({540, 960});
  // A disabled button still blocks the tap, so nothing behind it reacts in its place.
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  ui.Release({540, 960});
  EXPECT_EQ(play, 0);
  root.GetTransform().Find("Play")->Object().GetComponent<Button>()->SetInteractable(true);
  ui.Tap({540, 960});
  EXPECT_EQ(play, 1);
}

// Which of overlapping buttons a tap at the centre reaches.
TEST_F(PointerDispatchTest, TheTopmostTargetTakesTheTap) {
  struct Case {
    const char* what;
    std::string ui;
    // An empty string is a third outcome: the UI consumes the tap, yet no button is clicked.
    const char* clicked;  // nullptr: none, and the tap reaches the game
  };
  // Each layout has something to hit at canvas (0, 0). B at x = 50 still covers it, spanning
  // pixels 490..690. The sort order cases list the higher canvas first in one and last in the
  // other, so hierarchy order alone cannot explain both. In the last case the hit graphic is the
  // child's Image, and the click goes up to the Button on its parent.
  const Case cases[] = {
      {"later sibling draws on top", CanvasJson("UI", "", ButtonJson("A", 0, 0) + "," + ButtonJson("B", 50, 0)), "B"},
      {"higher sort order wins over hierarchy order",
       R"({"name": "Root", "children": [)" + CanvasJson("High", R"("sortOrder": 5)", ButtonJson("A", 0, 0)) + "," +
           CanvasJson("Low", R"("sortOrder": 1)", ButtonJson("B", 0, 0)) + "]}",
       "A"},
      {"a canvas without raycaster lets taps through to the one below",
       R"({"name": "Root", "children": [)" + CanvasJson("Low", "", ButtonJson("A", 0, 0)) + "," +
           CanvasJson("High", R"("sortOrder": 2)", ButtonJson("B", 0, 0), false) + "]}",
       "A"},
      {"an image that is no raycast target lets taps through",
       CanvasJson("UI", "", ButtonJson("A", 0, 0) + R"(, {"name": "Decor", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}},
           {"type": "Image", "fields": {"raycastTarget": false}}]})"),
       "A"},
      {"a panel over the button takes the tap for nobody",
       CanvasJson("UI", "", ButtonJson("A", 0, 0) + R"(, {"name": "Panel", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}}, {"type": "Image"}]})"),
       ""},
      {"an inactive button is not there", CanvasJson("UI", "", R"({"name": "Off", "active": false, "children": [)" +
                                                                   ButtonJson("A", 0, 0) + "]}"),
       nullptr},
      {"a disabled canvas shows nothing",
       R"({"name": "UI", "components": [{"type": "Canvas", "enabled": false}, {"type": "GraphicRaycaster"}], "children": [)" +
           ButtonJson("A", 0, 0) + "]}",
       nullptr},
      {"a button scaled to nothing cannot be hit",
       CanvasJson("UI", "", R"({"name": "Shrunk", "scale": [0, 0, 0], "components": [{"type": "RectTransform"}], "children": [)" +
                                ButtonJson("A", 0, 0) + "]}"),
       nullptr},
      {"the label over a button gives the tap to the button",
       CanvasJson("UI", "", R"({"name": "A", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
           {"type": "Button"}], "children": [{"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]})"),
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a world of its own, apart from the fixture's `ui`, so no canvas of an earlier
    // case can take the tap.
    UIWorld world;
    SceneObject& root = world.Build(R"({"root": )" + c.ui + "}");
    std::vector<Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    std::string clicked;
    // Names are appended, so a second button clicking, or one clicking twice, would show up as a
    // longer string. The loop variable is captured by value because it changes on the next round.
    for (Button* b : buttons) b->OnClick().AddListener([&clicked, b] { clicked += b->Object().Name(); });
    world.Press({540, 960});
    // Read before the release, whose own handling updates the flag.
    const bool consumed = world.world.Input().PointerConsumed();
    world.Release({540, 960});
    if (c.clicked) {
      EXPECT_TRUE(consumed);
      EXPECT_EQ(clicked, c.clicked);
    } else {
      EXPECT_FALSE(consumed);
      EXPECT_EQ(clicked, "");
    }
  }
}

TEST_F(PointerDispatchTest, DesignerBoundClickRunsTheBoundMethod) {
  // The binding is content alone: it calls SetActive on the Panel object with false, and no
  // listener is added from code. Panel stands after the button in the JSON, so the reference
  // points forward.
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "",
      ButtonJson("Close", 0, 0, R"(, "onClick": [{"target": "#Panel", "method": "SetActive", "arg": false}])") +
      R"(, {"name": "Panel"})") + "}");
  SceneObject& panel = root.GetTransform().Find("Panel")->Object();
  ui.Tap({540, 960});
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PointerDispatchTest, TapsFollowTheScreenScale) {
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "",
      R"({"name": "Corner", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
          "pivot": [1, 1], "sizeDelta": [100, 100]}}, {"type": "Image"}, {"type": "Button"}]})") + "}");
  int& corner = Count(root, "Corner");
  // The scale is 1080 / 1920, and 100 units times 0.5625 give 56.25 pixels. Pixel rows count
  // downwards, so the button covers 1863.75..1920 across and 0..56.25 down.
  ui.SetScreen({1920, 1080});  // scale 0.5625: the button is 56.25 pixels in the top-right corner
  ui.Tap({1919, 1});
  ui.Tap({1870, 50});
  EXPECT_EQ(corner, 2);
  // Left of 1863.75, so it misses, though it would hit if the button were still 100 pixels wide.
  ui.Tap({1860, 50});
  EXPECT_EQ(corner, 2);
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
}

TEST_F(PointerDispatchTest, DisablingTheRaycasterOrCanvasStopsTaps) {
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "", ButtonJson("Play", 0, 0)) + "}");
  int& play = Count(root, "Play");
  root.GetComponent<GraphicRaycaster>()->SetEnabled(false);
  ui.Tap({540, 960});
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
  // Back on before the canvas goes off, so the second tap tests the canvas by itself.
  root.GetComponent<GraphicRaycaster>()->SetEnabled(true);
  root.GetComponent<Canvas>()->SetEnabled(false);
  ui.Tap({540, 960});
  EXPECT_FALSE(ui.world.Input().PointerConsumed());
  root.GetComponent<Canvas>()->SetEnabled(true);
  ui.Tap({540, 960});
  // One click from three taps: neither of the first two was kept and delivered later.
  EXPECT_EQ(play, 1);
}

// A button hidden between press and release does not click; one destroyed is forgotten.
TEST_F(PointerDispatchTest, AButtonGoneBeforeTheReleaseDoesNotClick) {
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "", ButtonJson("Play", 0, 0)) + "}");
  int& play = Count(root, "Play");
  SceneObject& button = root.GetTransform().Find("Play")->Object();
  ui.Press({540, 960});
  button.SetActive(false);
  // The release is still consumed, as its press was taken while the button was visible.
  ui.Release({540, 960});
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  button.SetActive(true);
  ui.Press({540, 960});
  // Destroyed while it is the pressed button, so the release must not reach for it. The reference
  // `button` is not used from here on.
  ui.world.Destroy(button);
  ui.Release({540, 960});
  EXPECT_TRUE(ui.world.Input().PointerConsumed());
  EXPECT_EQ(play, 0);
}

// Code tints the button's graphic through the button, as a toggle shows its state.
TEST_F(PointerDispatchTest, TheTargetGraphicIsTheDesignersChoice) {
  // The graphic is on a child, so the button cannot find it among its own components and depends
  // on the reference. The icon starts red, which makes the change to green below visible.
  SceneObject& root = ui.Build(R"({"root": )" + CanvasJson("UI", "", R"({"name": "Toggle", "components": [
      {"type": "RectTransform"}, {"type": "Button", "fields": {"targetGraphic": "#Toggle/Icon:Image"}}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": [1, 0, 0]}}]}]})") + "}");
  Button& toggle = *root.GetTransform().Find("Toggle")->Object().GetComponent<Button>();
  Image* icon = root.GetTransform().Find("Toggle/Icon")->Object().GetComponent<Image>();
  ASSERT_EQ(toggle.TargetGraphic(), icon);
  toggle.TargetGraphic()->SetColor({0, 1, 0, 1});
  EXPECT_EQ(icon->Color(), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace engine::ui_test
