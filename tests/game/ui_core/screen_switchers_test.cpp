/*
 * Drives chains of screen switching steps by showing screens through the core and stepping frames
 * by hand. A frame is a quarter of a second, which gives the heights and waits expected below.
 * Chains often end in a "Done" object or canvas, so its state tells whether the chain got that
 * far. Time scale is changed in some tests to separate steps on game time from steps on real time.
 * The last test covers steps with unset references.
 */
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui_core/ui_screen_anim_support.h"
#include "tests/game/ui_core/ui_pack.h"

namespace UIC::ScreenSwitchers {
namespace {

using ui_test::Find;
using ui_test::UIPack;

// The values are the indices handed to ShowScreen, so their order has to match the order of the
// core's screens in the template.
enum Screen { kHome, kMover, kSleeper, kDozer, kAnimated, kSnapper, kDeaf };

// The members build on each other in order: pack loads the content, root is placed from it and
// core is found on root. The constructor then runs one frame and requires a log without errors, so
// a test starts from a settled home screen.
struct SwitchersTest : ::testing::Test {
  SwitchersTest() {
    pack.Frames(1);
    EXPECT_EQ(pack.sink->Count(engine::LogLevel::Error), 0);
  }
  // True just when the object and all its parents are active; tests that care about the object's
  // own switch read ActiveSelf instead.
  bool Shown(const char* path) { return Find(root, path).ActiveInHierarchy(); }
  // The canvas and its raycaster are switched together.
  bool CanvasOn(const char* path) {
    // Reads the component's own switch, which does not depend on the object being active, so it
    // can still be on below a hidden screen.
    engine::SceneObject& object = Find(root, path);
    const bool canvas = object.GetComponent<engine::Canvas>()->Enabled();
    EXPECT_EQ(object.GetComponent<engine::GraphicRaycaster>()->Enabled(), canvas) << path;
    return canvas;
  }
  float Height(const char* path) { return Find(root, path).GetTransform().Position().y; }
  engine::Animator& Anim(const char* screen) { return *Find(root, screen).GetComponent<engine::Animator>(); }

  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/switchers");
  UICore& core = *root.GetComponent<UICore>();
};

TEST_F(SwitchersTest, AStepAfterAMoveRunsExactlyWhenTheMoveEnds) {
  core.ShowScreen(kMover);
  EXPECT_TRUE(Shown("Mover"));
  EXPECT_FLOAT_EQ(Height("Mover"), -10.0f) << "the first step of the move is the hide point";
  pack.Frames(3);
  // The move covers 10 units in one second, 2.5 a frame: -10 after the show, then -2.5 after three
  // frames and 0 after the fourth.
  EXPECT_FLOAT_EQ(Height("Mover"), -2.5f);
  EXPECT_FALSE(CanvasOn("Mover/Done"));
  pack.Frames(1);
  EXPECT_FLOAT_EQ(Height("Mover"), 0.0f);
  EXPECT_TRUE(CanvasOn("Mover/Done")) << "exactly one second of game time after the show";
}

TEST_F(SwitchersTest, HidingDuringTheShowMoveStopsItAndTheHideMoveStartsFromTheShowPoint) {
  core.ShowScreen(kMover);
  pack.Frames(2);
  ASSERT_FLOAT_EQ(Height("Mover"), -5.0f);

  // Interrupts the show halfway. The hide starts again from height 0, so it takes its full four
  // frames down to -10 and not the two left from -5.
  core.ShowScreen(kHome);
  EXPECT_FLOAT_EQ(Height("Mover"), 0.0f) << "the hide move jumps to the show point first";
  EXPECT_TRUE(Shown("Mover")) << "deactivated only at the end of the hide chain";
  pack.Frames(2);
  EXPECT_FLOAT_EQ(Height("Mover"), -5.0f);
  pack.Frames(2);
  EXPECT_FLOAT_EQ(Height("Mover"), -10.0f);
  EXPECT_FALSE(Find(root, "Mover").ActiveSelf());
  EXPECT_FALSE(CanvasOn("Mover/Done")) << "the stopped show chain never reached its last step";
}

TEST_F(SwitchersTest, AMoveStandsStillAtTimeScaleZero) {
  core.ShowScreen(kMover);
  pack.Frames(1);
  pack.world.Time().SetTimeScale(0.0f);
  pack.Frames(8);
  // One frame brought it from -10 to -7.5, and eight frames of stopped game time add nothing.
  EXPECT_FLOAT_EQ(Height("Mover"), -7.5f);
  pack.world.Time().SetTimeScale(1.0f);
  // Three more frames complete the four the move needs, so the pause cost it no progress.
  pack.Frames(3);
  EXPECT_TRUE(CanvasOn("Mover/Done"));
}

TEST_F(SwitchersTest, ARealTimeSleepGoesOnAtTimeScaleZeroAndAGameTimeSleepWaits) {
  pack.world.Time().SetTimeScale(0.0f);
  core.ShowScreen(kSleeper);
  pack.Frames(1);
  EXPECT_FALSE(CanvasOn("Sleeper/Done"));
  // The second frame brings real time to 0.5 s, though game time has not moved at all.
  pack.Frames(1);
  EXPECT_TRUE(CanvasOn("Sleeper/Done")) << "0.5 s of real time";

  core.ShowScreen(kDozer);
  // Twice the frames that were enough for the real-time sleep, yet this one waits until the scale
  // is 1 again.
  pack.Frames(4);
  EXPECT_TRUE(Shown("Dozer"));
  EXPECT_FALSE(Shown("Dozer/Done"));
  pack.world.Time().SetTimeScale(1.0f);
  pack.Frames(2);
  EXPECT_TRUE(Shown("Dozer/Done"));
}

TEST_F(SwitchersTest, WithoutAHideChainOnlyTheFirstShowStepIsUndone) {
  core.ShowScreen(kSleeper);
  pack.Frames(2);
  ASSERT_TRUE(CanvasOn("Sleeper/Done"));

  core.ShowScreen(kHome);
  EXPECT_FALSE(Find(root, "Sleeper").ActiveSelf());
  // The screen object is off, but its canvas component keeps its switch; undoing the whole chain
  // would have turned it off.
  EXPECT_TRUE(CanvasOn("Sleeper/Done")) << "the rest of the show chain does not run on hide";
}

TEST_F(SwitchersTest, HidingTheScreenStopsItsRunningStepAndShowingAgainRunsTheWholeChain) {
  core.ShowScreen(kSleeper);
  // One frame of the two the sleep needs, so the hide falls in the middle of it.
  pack.Frames(1);
  core.ShowScreen(kHome);
  // Long enough for a sleep that was still running to end and switch the canvas on.
  pack.Frames(4);
  EXPECT_FALSE(CanvasOn("Sleeper/Done")) << "the sleep was stopped, so its chain went no further";

  core.ShowScreen(kSleeper);
  // Had the sleep gone on from where it was stopped, this one frame would have completed it; it
  // takes the full two again.
  pack.Frames(1);
  EXPECT_FALSE(CanvasOn("Sleeper/Done"));
  pack.Frames(1);
  EXPECT_TRUE(CanvasOn("Sleeper/Done"));
}

TEST_F(SwitchersTest, ARaycasterSwitcherLeavesTheScreenVisibleAndDeaf) {
  auto& raycaster = *Find(root, "Deaf").GetComponent<engine::GraphicRaycaster>();
  core.ShowScreen(kDeaf);
  EXPECT_TRUE(raycaster.Enabled());
  core.ShowScreen(kHome);
  EXPECT_FALSE(raycaster.Enabled());
  // Hiding took away the raycaster alone, so the screen still draws but no longer receives pointer
  // input.
  EXPECT_TRUE(Shown("Deaf"));
  EXPECT_TRUE(Find(root, "Deaf").GetComponent<engine::Canvas>()->Enabled());
}

TEST_F(SwitchersTest, AnAnimationStepPlaysToTheLastFrameAndSwitchesTheAnimatorOff) {
  core.ShowScreen(kAnimated);
  engine::Animator& anim = Anim("Animated");
  EXPECT_TRUE(anim.Enabled());
  EXPECT_EQ(anim.CurrentStateName(), "In");
  pack.world.Time().SetTimeScale(0.0f);  // the animator and the wait both run on real time
  // After two frames the panel has its final scale, but the animator stays on so that this last
  // pose is applied; the third frame switches it off and lets the chain go on to Done.
  pack.Frames(2);
  EXPECT_TRUE(anim.Enabled()) << "the last frame is held for one frame";
  EXPECT_FLOAT_EQ(Find(root, "Animated/Panel").GetTransform().LocalScale().y, 1.0f);
  EXPECT_FALSE(Shown("Animated/Done"));
  pack.Frames(1);
  EXPECT_FALSE(anim.Enabled());
  EXPECT_TRUE(Shown("Animated/Done"));
}

TEST_F(SwitchersTest, AHideAnimationHoldsTheChainForItsTimeAndOneFrame) {
  core.ShowScreen(kAnimated);
  // Lets the show chain finish first, so the hide does not interrupt a running animation.
  pack.Frames(3);
  core.ShowScreen(kHome);
  EXPECT_EQ(Anim("Animated").CurrentStateName(), "Out");
  // Three frames are the 0.75 s of the animation's time; the fourth is the extra one for the last
  // pose, after which the screen goes off.
  pack.Frames(3);
  EXPECT_TRUE(Shown("Animated")) << "0.75 s have passed; the last frame still holds";
  pack.Frames(1);
  EXPECT_FALSE(Shown("Animated"));
  EXPECT_FALSE(Anim("Animated").Enabled());
}

TEST_F(SwitchersTest, WithoutAHideAnimationTheHideIsHandedOverAtOnce) {
  core.ShowScreen(kSnapper);
  pack.Frames(3);
  core.ShowScreen(kHome);
  // No frame is stepped between the call and the check, so the hide has to be complete when
  // ShowScreen returns.
  EXPECT_FALSE(Shown("Snapper"));
}

TEST_F(SwitchersTest, AnimSupportPlaysThenSwitchesTheAnimatorOffOnRealTime) {
  auto& support = *Find(root, "Support").GetComponent<UIScreenAnimSupport>();
  core.ShowScreen(kAnimated);
  // The show chain ends within these frames and switches the animator off, so finding it on below
  // is the work of Play.
  pack.Frames(3);
  pack.world.Time().SetTimeScale(0.0f);

  support.Play("Out");
  engine::Animator& anim = Anim("Animated");
  EXPECT_TRUE(anim.Enabled());
  EXPECT_EQ(anim.CurrentStateName(), "Out");
  // Game time stands still here, so reaching the last pose shows that the support counts real
  // time.
  pack.Frames(2);
  EXPECT_FLOAT_EQ(Find(root, "Animated/Panel").GetTransform().LocalScale().y, 0.0f) << "set to the last frame";
  EXPECT_TRUE(anim.Enabled());
  pack.Frames(1);
  EXPECT_FALSE(anim.Enabled());
}

TEST_F(SwitchersTest, AnimSupportHoldsTheScreensDisablingForTheAnimationTime) {
  auto& support = *Find(root, "Support").GetComponent<UIScreenAnimSupport>();
  core.ShowScreen(kAnimated);
  pack.Frames(3);

  support.Disable();
  pack.Frames(1);
  // The hide chain begins with the state "Out", so the state's name tells when the hold is over:
  // not after one frame, but after the second.
  EXPECT_NE(Anim("Animated").CurrentStateName(), "Out") << "the screen's hide chain has not started yet";
  pack.Frames(1);
  EXPECT_EQ(Anim("Animated").CurrentStateName(), "Out");
}

TEST(UnsetSwitchers, NameTheirTypeObjectAndFieldWhenTheyRun) {
  struct Case {
    const char* fault;
    void (*run)(engine::SceneObject& root);
  };
  // The first five faults arise when the core shows the screen of that index; the last two when
  // the support component is called directly.
  const Case cases[] = {
      {"ActiveSwitcher on 'Core/NoScreen': _screen is not set", [](engine::SceneObject& root) { root.GetComponent<UICore>()->ShowScreen(1); }},
      {"CanvasSwitcher on 'Core/NoCanvas': _canvas is not set", [](engine::SceneObject& root) { root.GetComponent<UICore>()->ShowScreen(2); }},
      {"RaycasterSwitcher on 'Core/NoRaycaster': _raycaster is not set",
       [](engine::SceneObject& root) { root.GetComponent<UICore>()->ShowScreen(3); }},
      {"MoveScreenSwitch on 'Core/Steps/Move': _hidepoint is not set",
       [](engine::SceneObject& root) { root.GetComponent<UICore>()->ShowScreen(4); }},
      {"VelmoAnimScreenSwitch on 'Core/Steps/Animate': _anim is not set",
       [](engine::SceneObject& root) { root.GetComponent<UICore>()->ShowScreen(5); }},
      {"UIScreenAnimSupport on 'Core/Support': _anim is not set",
       [](engine::SceneObject& root) { ui_test::Get<UIScreenAnimSupport>(root, "Support").Play("In"); }},
      {"UIScreenAnimSupport on 'Core/Support': _screen is not set",
       [](engine::SceneObject& root) { ui_test::Get<UIScreenAnimSupport>(root, "Support").Disable(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Each case gets its own pack, so the log holds no faults from the cases before it.
    UIPack pack;
    engine::SceneObject& root = pack.Place("templates/unset_switchers");
    pack.Frames(1);
    // An untimed step fails in the caller; a timed one in its routine, which the log tells.
    std::string told;
    try {
      c.run(root);
    } catch (const engine::MissingReferenceError& e) {
      told = e.what();
    }
    // Joins the logged errors to the exception's text, if one was thrown, so a single search finds
    // the fault whichever way it was reported.
    for (const std::string& line : pack.LogLines(engine::LogLevel::Error)) told += "\n" + line;
    EXPECT_NE(told.find(c.fault), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace UIC::ScreenSwitchers
