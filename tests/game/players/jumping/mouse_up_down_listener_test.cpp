/*
 * Feeds pointer presses and releases into the world and counts the jumps that come out, which
 * covers the path from queued input through the listener's up or down list and the JumpCommand to
 * the Jumpable. Queued input takes effect only when a frame runs, so the checks follow a Frames or
 * Tap call. A tap is used up in its frame: if the UI took it, the next jump is not allowed yet,
 * the racer may not move or the base object is disabled, nothing is kept for later.
 */
#include "game/players/jumping/mouse_up_down_listener.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/players/jumping/racer_fixture.h"

namespace GameLogic::Components {
namespace {

using racer_test::kCadenceFrames;
using racer_test::kJumpFrames;
using racer_test::Racer;
using racer_test::RacerScene;

const engine::Vec3 kStart(0.0f, 0.0f, 10.0f);

TEST(MouseUpDownListener, RunsTheUpListOnReleaseAndTheDownListOnPressButNotBoth) {
  struct Case {
    const char* racer;  // where the JumpCommand sits: _onUp or _onDown
    bool press;
    bool release;  // in the same frame as the press when both are set
    int jumps;
  };
  // The two press-and-release rows settle which list wins: with both in one frame only the up list
  // runs, so the racer that hops on press stays at 0.
  const Case cases[] = {
      {"templates/racer", false, true, 1},
      {"templates/racer", true, false, 0},
      {"templates/racer", true, true, 1},
      {"templates/racer_hops_on_press", false, true, 0},
      {"templates/racer_hops_on_press", true, false, 1},
      {"templates/racer_hops_on_press", true, true, 0},
      {"templates/racer", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.racer << (c.press ? " press" : "") << (c.release ? " release" : ""));
    RacerScene s;
    Racer racer = s.Place(c.racer, kStart);
    racer.SetCanMove(true);
    if (c.press) s.Press();
    if (c.release) s.Release();
    s.Frames(1);
    EXPECT_EQ(racer.jumpable->Jumps(), c.jumps);
  }
}

// A tap on a button is the UI's: the racer does not jump; a tap beside it still jumps.
TEST(MouseUpDownListener, IgnoresTapsTheUITook) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  engine::SceneObject& ui = s.world.CreateObject("UI");
  ui.AddComponent<engine::Canvas>();
  ui.AddComponent<engine::GraphicRaycaster>();
  engine::SceneObject& pause = s.world.CreateObject("Pause", &ui.GetTransform());
  engine::RectTransform& rect = pause.AddComponent<engine::RectTransform>();
  // Anchors and pivot at (0, 1) pin the rectangle to the top-left corner, so the tap at (50, 50)
  // falls inside its 200 by 200 pixels and the one at (540, 1500) outside.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({200, 200});  // the top-left 200 pixels of the reference-sized screen
  pause.AddComponent<engine::Image>();
  int clicks = 0;
  pause.AddComponent<engine::Button>().OnClick().AddListener([&clicks] { ++clicks; });

  s.world.Input().QueuePointerPress({50, 50});
  s.world.Input().QueuePointerRelease({50, 50});
  s.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(racer.jumpable->Jumps(), 0);

  s.world.Input().QueuePointerPress({540, 1500});
  s.world.Input().QueuePointerRelease({540, 1500});
  s.Frames(1);
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
}

TEST(MouseUpDownListener, DropsTapsUntilSixtyPercentOfTheJumpHavePassed) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  s.Tap();
  ASSERT_EQ(racer.jumpable->Jumps(), 1);

  // Taps land in the frame's update; the jump is allowed again only in the delayed calls that
  // follow, so a tap in the frame of the 60% mark is still dropped.
  int frame = 0;
  for (const int tapFrame : {1, 6, kCadenceFrames - 1, kCadenceFrames}) {
    // Tap runs a frame of its own, hence the - 1: from frame 1 to 6 there are 4 idle frames and
    // then the tap's.
    s.Frames(tapFrame - frame - 1);
    s.Tap();
    frame = tapFrame;
    EXPECT_EQ(racer.jumpable->Jumps(), 1) << "tap " << tapFrame << " frames into the jump";
  }
  // 60 frames are enough for three whole jumps, so a remembered tap would have raised the count by
  // now.
  s.Frames(3 * kJumpFrames);
  EXPECT_EQ(racer.jumpable->Jumps(), 1) << "dropped taps are not remembered";
  s.Tap();
  EXPECT_EQ(racer.jumpable->Jumps(), 2);
}

TEST(MouseUpDownListener, ATapWhileTheRacerMayNotMoveIsForgotten) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);  // before its round starts
  s.Tap();
  s.Frames(kJumpFrames);
  racer.SetCanMove(true);
  // Time passes both before and after movement is allowed, so a tap held back until either would
  // show as a jump.
  s.Frames(kJumpFrames);
  EXPECT_EQ(racer.jumpable->Jumps(), 0);
  EXPECT_EQ(racer.Position(), kStart);
  s.Tap();
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
}

TEST(MouseUpDownListener, ListensOnlyWhileItsBaseObjectIsEnabled) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  racer.base->DisableObject();
  s.Tap();
  EXPECT_EQ(racer.jumpable->Jumps(), 0);
  racer.base->EnableObject();
  s.Tap();
  // 1 and not 2: the tap made while disabled is not replayed on enabling.
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
}

TEST(MouseUpDownListener, ARacerWithoutJumpableOrIdentityIsReportedOnceAndTapsDoNothing) {
  RacerScene s;
  engine::SceneObject& root = s.world.CreateDormantObject("Lonely");
  auto& base = root.AddComponent<GameCore::BaseObjects::BaseObject>();
  auto& listener = root.AddComponent<MouseUpDownListener>();
  // The object is dormant until Awaken, so the listener is listed in its base object before
  // anything starts up.
  base.Components() = {listener};
  s.world.Awaken(root);
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(s.sink->Contains("MouseUpDownListener on 'Lonely': the racer has no Jumpable"));

  for (int i = 0; i < 3; ++i) s.Tap();
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace GameLogic::Components
