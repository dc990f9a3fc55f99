/*
 * Taps screen positions and checks that a click on a source button is passed on to a second
 * button. The effect of the target is read from the core's stack of screens, and the connection
 * itself from the source's listener count. One template holds a complete connector and one without
 * a target, so both kinds live side by side in each test.
 */
#include "game/ui_core/helpers/button_connector.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/game/ui_core/ui_pack.h"

namespace Karvenn::UI::UICore::Helpers {
namespace {

using ui_test::Find;
using ui_test::Lines;
using ui_test::Pixel;
using ui_test::Stack;
using ui_test::UIPack;

TEST(ButtonConnector, ATapOnTheSourceRunsItsOwnListenersAndTheTargets) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/connected_buttons");
  pack.Frames(1);
  int sourceClicks = 0;
  Find(root, "Core/One/Source").GetComponent<engine::Button>()->OnClick().AddListener([&] { ++sourceClicks; });

  pack.Tap(Pixel(0, -300));
  // A direct tap on the target changes nothing, so the screen that appears after the next tap must
  // come from the connector.
  EXPECT_EQ(Stack(*Find(root, "Core").GetComponent<UIC::UICore>()), Lines{"One"}) << "the target is not interactable";
  pack.Tap(Pixel(0, 300));
  EXPECT_EQ(sourceClicks, 1);
  EXPECT_EQ(Stack(*Find(root, "Core").GetComponent<UIC::UICore>()), (Lines{"One", "Two"}))
      << "the target's transition ran, interactable or not";
}

TEST(ButtonConnector, WithoutATargetItConnectsNothingAndSaysSoOnceAtCreation) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/connected_buttons");
  // The words tell whether each part is null: the source is there, the target is missing.
  ASSERT_EQ(pack.LogLines(engine::LogLevel::Info), Lines{"Null object: source: False , target True"});
  EXPECT_EQ(pack.sink->entries[0].context, "Lonely");
  pack.Frames(1);
  pack.Tap(Pixel(0, 300));
  EXPECT_EQ(pack.LogLines(engine::LogLevel::Info).size(), 1u);
  // This test adds no listener of its own, so the single one belongs to the complete connector.
  EXPECT_EQ(Find(root, "Core/One/Source").GetComponent<engine::Button>()->OnClick().ListenerCount(), 1u)
      << "only the complete connector listens";
}

}  // namespace
}  // namespace Karvenn::UI::UICore::Helpers
