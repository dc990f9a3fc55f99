// Once a UI is up, frames of taps on it and beside it cost no heap allocation.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_world.h"
#include "tests/support/heap_counter.h"

namespace engine::ui_test {
namespace {

TEST(UISteadyState, TapsAllocateNothing) {
  UIWorld ui;
  // Back fills the screen on a canvas sorted below the others, so the tap at (10, 10) hits an
  // Image there with no button. The label lets taps through to Play.
  SceneObject& root = ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortOrder": -1}}, {"type": "GraphicRaycaster"},
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]},
        {"name": "Play", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
          {"type": "Image"}, {"type": "Button"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}}]}]}]}})");
  int clicks = 0;
  root.GetTransform().Find("Play")->Object().GetComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
  // Warm-up rounds, so that memory claimed on first use is not counted below.
  for (int i = 0; i < 3; ++i) {
    ui.Tap({540, 960});
    ui.Tap({10, 10});
  }

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
      ui.Tap({540, 960});
      ui.Tap({10, 10});
      ui.world.Tick(kStep);
    }
    // Read before the EXPECT lines, so nothing they allocate can be counted.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // 3 warm-up taps and 50 measured ones, which proves that the counted frames really delivered
  // clicks.
  EXPECT_EQ(clicks, 53);
}

}  // namespace
}  // namespace engine::ui_test
