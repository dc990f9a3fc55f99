// The fixture UI clicked through with taps at screen positions.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "game/ui_core/screen_group_element.h"
#include "game/ui_core/uic_button.h"
#include "tests/game/ui_core/ui_pack.h"

namespace UIC {
namespace {

using ui_test::Find;
using ui_test::Lines;
using ui_test::Pixel;
using ui_test::Stack;
using ui_test::UIPack;

// Where the buttons of templates/game_ui are.
const engine::Vec2 kMenuShop = Pixel(0, 300), kMenuSettings = Pixel(0, 0), kMenuPopup = Pixel(0, -300);
// Several of these points coincide: kMenuSettings, kShopSettings and kClose are all Pixel(0, 0),
// which is screen pixel (540, 960). Which button a tap reaches therefore depends on the screen
// shown at that moment, not on the constant's name.
const engine::Vec2 kShopSettings = Pixel(0, 0), kShopBack = Pixel(0, -600);
const engine::Vec2 kSettingsShop = Pixel(0, 300), kSettingsBack = Pixel(0, -600);
const engine::Vec2 kHome = Pixel(0, 800), kClose = Pixel(0, 0);

// Runs one frame before each test body, so that both cores have started and shown their screen 0,
// and empties the journal of those two events. A test's own Take then starts from nothing.
struct GameUITest : ::testing::Test {
  GameUITest() {
    // The listeners go on before the first frame, because the cores start in that frame and their
    // first events would otherwise be lost.
    main.OnShowScreen().AddListener([this](int id) { pack.Journal().push_back("main " + std::to_string(id)); });
    popup.OnShowScreen().AddListener([this](int id) { pack.Journal().push_back("popup " + std::to_string(id)); });
    pack.Frames(1);
    EXPECT_EQ(pack.Take(), (Lines{"main 0", "popup 0"}));
  }
  // Runs after each test body, so a warning or an error logged anywhere in a test of this fixture
  // fails that test.
  ~GameUITest() override {
    EXPECT_EQ(pack.sink->Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(pack.sink->Count(engine::LogLevel::Error), 0);
  }
  bool Shown(const char* path) { return Find(root, path).ActiveInHierarchy(); }
  // 0 is the shop's resting place and 1080, one canvas width, is where it stands before its move
  // has advanced.
  float ShopX() { return Find(root, "MainCore/Shop").GetTransform().Position().x; }

  // Members are initialised in the order they are declared, so the pack has to stay first: the
  // root is placed with it and both cores are looked up below that root.
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/game_ui");
  UICore& main = *Find(root, "MainCore").GetComponent<UICore>();
  UICore& popup = *Find(root, "PopupCore").GetComponent<UICore>();
};

TEST_F(GameUITest, TapsWalkTheStackThroughMovesAndSleeps) {
  EXPECT_TRUE(pack.Tap(kMenuShop)) << "a tap on a button never reaches the game";
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop"}));
  EXPECT_TRUE(Shown("MainCore/TopBar")) << "the group element over Shop";
  EXPECT_FALSE(Shown("MainCore/Menu"));
  // The tap itself ran two frames of 1/60 s, so the move may already have advanced a little. That
  // is why a bound is checked and not exactly 1080.
  EXPECT_GT(ShopX(), 900.0f) << "the shop is on its way in";

  EXPECT_FALSE(pack.Tap(kShopSettings)) << "nothing is under the pointer yet, so the game gets the tap";
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop"}));
  // Two frames of 0.25 s give the move half a second, which is enough for it to end.
  pack.Frames(2);
  EXPECT_FLOAT_EQ(ShopX(), 0.0f);

  pack.Tap(kShopSettings);
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop", "Settings"}));
  EXPECT_FALSE(pack.Tap(kSettingsBack)) << "its canvas waits for the sleep to end";
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop", "Settings"}));
  pack.Frames(2);
  EXPECT_TRUE(Find(root, "MainCore/Settings").GetComponent<engine::Canvas>()->Enabled());

  pack.Tap(kSettingsBack);
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop"}));
  // Leaving turns the canvas off within the tap's own two frames, whereas on the way in it came on
  // only after the sleep.
  EXPECT_FALSE(Find(root, "MainCore/Settings").GetComponent<engine::Canvas>()->Enabled());
  EXPECT_TRUE(Shown("MainCore/TopBar"));
  pack.Frames(2);
  pack.Tap(kShopBack);
  EXPECT_EQ(Stack(main), Lines{"Menu"});
  EXPECT_FALSE(Shown("MainCore/TopBar"));
  // The two pushes report 1 and 2, and each step back reports the screen it reveals, 1 and then 0.
  // The two taps that came too early left no line.
  EXPECT_EQ(pack.Take(), (Lines{"main 1", "main 2", "main 1", "main 0"}));
}

TEST_F(GameUITest, TheUIStillWorksWhileTheGameIsPaused) {
  // Scale 0 stops game time only; the frames below still pass 0.25 s of real time each.
  pack.world.Time().SetTimeScale(0.0f);
  pack.Tap(kMenuSettings);
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Settings"}));
  pack.Frames(2);  // the sleep counts real time

  pack.Tap(kSettingsShop);
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Settings", "Shop"}));
  // Four frames are a full second, twice what completed the same move in the test above, so a move
  // counting real time would have reached 0 by now.
  pack.Frames(4);
  EXPECT_FLOAT_EQ(ShopX(), 1080.0f) << "the shop's move counts game time and stands still";

  pack.Tap(kHome);
  EXPECT_EQ(Stack(main), Lines{"Menu"});
  EXPECT_TRUE(Shown("MainCore/Menu"));
  EXPECT_FALSE(Shown("MainCore/Shop"));
  EXPECT_FALSE(Shown("MainCore/Settings"));
  EXPECT_FALSE(Shown("MainCore/TopBar"));
  EXPECT_EQ(pack.Take(), (Lines{"main 2", "main 1", "main 0"})) << "a reset reports the default screen once";
}

TEST_F(GameUITest, AScreenLowerOnTheStackIsPushedAgainAndBackReturnsToTheOneThatShowedIt) {
  pack.Tap(kMenuShop);
  pack.Frames(2);
  pack.Tap(kShopSettings);
  pack.Frames(2);
  pack.Tap(kSettingsShop);
  // Shop is already second from the bottom, but showing it does not unwind the stack to that
  // place; it adds a second entry on top. Back then removes just that entry and reveals Settings.
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop", "Settings", "Shop"}));
  pack.Frames(2);
  pack.Tap(kShopBack);
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop", "Settings"}));
  EXPECT_TRUE(Shown("MainCore/Settings"));
}

TEST_F(GameUITest, BackOnTheOnlyScreenDoesNothing) {
  main.ResetStack(Find(root, "MainCore/Shop").GetComponent<UIScreen>());
  // The shop has to be in place before the tap. If the tap missed its back button, the test would
  // pass without having pressed anything.
  pack.Frames(2);
  // Throws away the event of the reset, so that the empty journal below speaks for the back button
  // alone.
  pack.Take();
  pack.Tap(kShopBack);
  EXPECT_EQ(Stack(main), Lines{"Shop"});
  EXPECT_EQ(pack.Take(), Lines{});
}

TEST_F(GameUITest, ASubCoreTransitionThatHidesLeavesItsOwnCoreEmpty) {
  pack.Tap(kMenuPopup);
  EXPECT_EQ(Stack(popup), (Lines{"Blank", "Popup"})) << "on top of what the sub-core showed";
  EXPECT_EQ(Stack(main), Lines{});
  for (const char* screen : {"MainCore/Menu", "MainCore/Shop", "MainCore/Settings", "MainCore/TopBar"})
    EXPECT_FALSE(Shown(screen)) << screen;
  // Emptying the main core sends no event, so the popup's push is the single line.
  EXPECT_EQ(pack.Take(), (Lines{"popup 1"}));

  pack.Tap(kClose);
  EXPECT_EQ(Stack(popup), Lines{"Blank"});
  EXPECT_EQ(Stack(main), Lines{"Menu"}) << "a transition shows its destination through the destination's core";
  // The order shows the sequence of one tap: the popup core first steps back to Blank, then the
  // main core shows Menu again.
  EXPECT_EQ(pack.Take(), (Lines{"popup 0", "main 0"}));
}

TEST_F(GameUITest, AnInterceptedButtonIgnoresTapsButItsActionStillClicks) {
  auto& shop = *Find(root, "MainCore/Menu/Shop").GetComponent<UICButton>();
  shop.SetIntercepted(true);
  pack.Tap(kMenuShop);
  EXPECT_EQ(Stack(main), Lines{"Menu"});

  // Action is called while the button is still intercepted, so the flag holds back taps but not a
  // click made from code.
  shop.Action();
  EXPECT_EQ(Stack(main), (Lines{"Menu", "Shop"}));
  shop.SetIntercepted(false);
  pack.Frames(2);
  pack.Tap(kShopBack);
  EXPECT_EQ(Stack(main), Lines{"Menu"});
}

TEST(UISubCoreTransition, TheOwnCoreKeepsItsScreenOrStepsBack) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/sub_core_types");
  UICore& own = *Find(root, "Own").GetComponent<UICore>();
  UICore& sub = *Find(root, "Sub").GetComponent<UICore>();
  pack.Frames(1);
  // Puts a second screen on the own core. With First alone, a step back would change nothing and
  // the Back case below could not be told from the Nothing case.
  own.ShowScreen(1);

  EXPECT_TRUE(pack.Tap(Pixel(0, 300)));
  EXPECT_EQ(Stack(sub), (Lines{"Idle", "Panel"}));
  EXPECT_EQ(Stack(own), (Lines{"First", "Second"})) << "Nothing";
  // Returns the sub-core to Idle, so that the second tap has to push Panel anew to give the same
  // stack.
  sub.Back();

  EXPECT_TRUE(pack.Tap(Pixel(0, -300)));
  EXPECT_EQ(Stack(sub), (Lines{"Idle", "Panel"}));
  EXPECT_EQ(Stack(own), Lines{"First"}) << "Back";
  EXPECT_EQ(pack.sink->entries.size(), 0u);
}

TEST(UnfinishedTransitions, EachWarnsOnceWhenBoundAndDoesNothingWhenTapped) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/unfinished_transitions");
  const std::string prefix = "<color=green>UIC:</color> ";
  // No frame has run yet, so these warnings come from binding while the template is placed. The
  // whole list is compared, which also rules out a repeated warning.
  EXPECT_EQ(pack.LogLines(engine::LogLevel::Warning),
            (Lines{prefix + "UITransition on 'Canvas/Core/Half/NoButton': no button set, so it does nothing",
                   prefix + "UISubCoreTransition on 'Canvas/Core/Half/NoSubCore': no sub-core, no destination set, so it does nothing",
                   prefix + "UISubCoreTransition on 'Canvas/Core/Half/Stray': no destination set, so it does nothing",
                   prefix + "UIPrevScreenTransition on 'Canvas/Core/Half': no button set, so it does nothing"}));
  pack.Frames(1);
  UICore& core = *Find(root, "Core").GetComponent<UICore>();
  // Drops the binding warnings, so the checks below count only what the taps log.
  pack.sink->entries.clear();

  for (engine::Vec2 at : {Pixel(0, 600), Pixel(0, 300), Pixel(0, -300)}) pack.Tap(at);
  EXPECT_EQ(Stack(core), Lines{"Half"});
  EXPECT_EQ(pack.sink->entries.size(), 0u);

  // This tap is kept out of the loop because it does log: one error, with the stack still left at
  // Half.
  pack.Tap(Pixel(0, 0));
  EXPECT_EQ(Stack(core), Lines{"Half"});
  EXPECT_EQ(pack.LogLines(engine::LogLevel::Error), Lines{"Null destination"}) << "a transition without destination";
}

}  // namespace
}  // namespace UIC
