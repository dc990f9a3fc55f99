/*
 * Drives a UICore and its screens by direct calls and checks both the resulting stack and the
 * exact order of what happened. Extension calls and show-screen events go into one journal, so a
 * single list comparison covers the order between them. Most tests place a template, run one frame
 * so that the core starts, empty the journal with Take, act, and compare the new lines. The later
 * tests turn to the extensions themselves, their log messages, and a container used without a
 * core.
 */
#include "game/ui_core/ui_core.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "game/ui_core/screen_group_element.h"
#include "game/ui_core/ui_container.h"
#include "game/ui_core/ui_screen.h"
#include "tests/game/ui_core/ui_pack.h"

namespace UIC {
namespace {

using ui_test::Get;
using ui_test::Lines;
using ui_test::Stack;
using ui_test::UIPack;

constexpr char kPrefix[] = "<color=green>UIC:</color> ";

// A placed stack template whose core writes its show-screen events into the journal.
struct StackTest : ::testing::Test {
  // The Init lines are already in the journal when this returns, and the listener is in place
  // before the first frame, so the event of the core's start is caught as well. The core is
  // expected on the template's root object.
  engine::SceneObject& Place(const char* path = "templates/stack") {
    engine::SceneObject& root = pack.Place(path);
    core = root.GetComponent<UICore>();
    core->OnShowScreen().AddListener([this](int id) { pack.Journal().push_back("event " + std::to_string(id)); });
    return root;
  }
  UIScreen& Screen(engine::SceneObject& root, const char* name) { return Get<UIScreen>(root, name); }

  UIPack pack;
  // Null until Place has run, so each test has to call Place before it uses the core.
  UICore* core = nullptr;
};

TEST_F(StackTest, TheCoreInitialisesItsScreensThenItsGroupElementsAndShowsScreenZeroAtStart) {
  engine::SceneObject& root = Place();
  // These lines are there before any frame has run: initialisation belongs to placing the
  // template, showing to the start.
  EXPECT_EQ(pack.Take(), (Lines{"A.Init", "B.Init", "C.Init", "D.Init", "E.Init", "Group.Init"}));
  // Ids are positions in the core's list counted from 0, so D, the fourth screen, has 3. The
  // group's set {2, 3} below therefore means C and D.
  EXPECT_EQ(Screen(root, "D").Id(), 3);
  EXPECT_EQ(Get<ScreenGroupElement>(root, "Group").DependentElements, (std::unordered_set<int>{2, 3}));
  EXPECT_EQ(Get<ScreenGroupElement>(root, "Group").Id(), 0) << "an element is not one of the screens";
  EXPECT_EQ(core->CurrentScreen(), nullptr) << "nothing is shown before start";

  pack.Frames(1);
  EXPECT_EQ(Stack(*core), Lines{"A"}) << "no default screen: screen 0";
  // One show gives two UpdateUI lines: the first comes from inside the extension's own Show,
  // through its base class, and the second from the screen's update pass that follows.
  EXPECT_EQ(pack.Take(), (Lines{"A.Show", "A.UpdateUI", "A.UpdateUI", "event 0"}))
      << "the event comes after the screen's extensions and its update pass";
  EXPECT_TRUE(Screen(root, "A").Active());
  EXPECT_TRUE(Screen(root, "A").Object().ActiveSelf()) << "without a show chain the screen activates its object";
}

TEST_F(StackTest, ShowingMinusOneOrTheCurrentTopChangesNothing) {
  Place();
  pack.Frames(1);
  core->ShowScreen(1);
  pack.Take();

  core->ShowScreen(-1);
  // B is on top with id 1. Had the call gone on, the stack would hold B twice and the journal
  // would start with B.Hide.
  core->ShowScreen(1);
  EXPECT_EQ(Stack(*core), (Lines{"A", "B"}));
  EXPECT_EQ(pack.Take(), Lines{}) << "no hide, no show, no event";
}

TEST_F(StackTest, TheSameScreenMayBeStackedTwiceAndEachOccurrenceIsOneStepBack) {
  engine::SceneObject& root = Place();
  pack.Frames(1);
  core->ShowScreen(1);
  // Screen 0 is the bottom entry already, yet it is pushed again because only the current top is
  // refused.
  core->ShowScreen(0);
  EXPECT_EQ(Stack(*core), (Lines{"A", "B", "A"}));
  pack.Take();

  // Takes off the upper A and hides it, although A is still listed at the bottom. The next Back
  // shows that lower entry again.
  core->Back();
  EXPECT_EQ(Stack(*core), (Lines{"A", "B"}));
  EXPECT_EQ(pack.Take(), (Lines{"A.Hide", "B.Show", "B.UpdateUI", "B.UpdateUI", "event 1"}))
      << "the event carries the revealed screen's id";
  core->Back();
  EXPECT_EQ(Stack(*core), Lines{"A"});
  EXPECT_EQ(pack.Take(), (Lines{"B.Hide", "A.Show", "A.UpdateUI", "A.UpdateUI", "event 0"}));
  core->Back();
  EXPECT_EQ(Stack(*core), Lines{"A"});
  EXPECT_EQ(pack.Take(), Lines{}) << "a single screen does not go back";
  EXPECT_FALSE(Screen(root, "B").Object().ActiveSelf());
}

TEST_F(StackTest, ResetStackHidesEveryStackedScreenAndTheGroupThenShowsTheDefault) {
  engine::SceneObject& root = Place();
  pack.Frames(1);
  core->ShowScreen(2);
  // The group has to be active here, or its hide in the reset below would not show that a reset
  // takes it down.
  EXPECT_TRUE(Get<ScreenGroupElement>(root, "Group").Active());
  pack.Take();

  // The stack is {A, C}. It is hidden from the bottom up, then the group, whose set holds C's id
  // 2, and only after that is screen 0 shown as on a fresh start.
  core->ResetStack();
  EXPECT_EQ(Stack(*core), Lines{"A"});
  EXPECT_EQ(pack.Take(), (Lines{"A.Hide", "C.Hide", "Group.Hide", "A.Show", "A.UpdateUI", "A.UpdateUI", "event 0"}))
      << "A was hidden when covered and is hidden again; without a default screen, screen 0 comes back";
  EXPECT_FALSE(Get<ScreenGroupElement>(root, "Group").Active());
}

TEST_F(StackTest, ResetStackShowsTheDefaultScreenOrTheOneGiven) {
  engine::SceneObject& root = Place("templates/stack_with_default");
  pack.Frames(1);
  EXPECT_EQ(Stack(*core), Lines{"B"}) << "the default screen at start";
  core->ShowScreen(2);
  pack.Take();

  core->ResetStack(&Screen(root, "A"));
  EXPECT_EQ(Stack(*core), Lines{"A"});
  EXPECT_EQ(pack.Take(), (Lines{"B.Hide", "C.Hide", "A.Show", "A.UpdateUI", "A.UpdateUI", "event 0"}));

  // An explicit null still ends at the default screen, B, but is logged. Since the list below
  // holds one warning in all, the reset to a given screen logged none.
  core->ResetStack(nullptr);
  EXPECT_EQ(Stack(*core), Lines{"B"});
  EXPECT_EQ(pack.LogLines(engine::LogLevel::Warning),
            Lines{std::string(kPrefix) + "ResetStack(Null), maybe you should use ResetStack() instead?"});
}

TEST_F(StackTest, HideEmptiesTheStackWithoutAnEvent) {
  engine::SceneObject& root = Place();
  pack.Frames(1);
  core->ShowScreen(3);
  pack.Take();

  // Hides in the same order as a reset, the covered A included, but shows nothing afterwards and
  // therefore sends no event.
  core->Hide();
  EXPECT_EQ(Stack(*core), Lines{});
  EXPECT_EQ(core->CurrentScreen(), nullptr);
  EXPECT_EQ(pack.Take(), (Lines{"A.Hide", "D.Hide", "Group.Hide"}));
  EXPECT_FALSE(Screen(root, "D").Object().ActiveSelf());
  // The stack is empty now, and a step back must neither fail nor bring a screen up.
  core->Back();
  EXPECT_EQ(pack.Take(), Lines{});
}

TEST_F(StackTest, AGroupElementFollowsTheTopScreen) {
  engine::SceneObject& root = Place();
  ScreenGroupElement& group = Get<ScreenGroupElement>(root, "Group");
  pack.Frames(1);
  pack.Take();

  // From 0 to 2 the new top enters the set {2, 3}, so the group is shown, between the hide of A
  // and the show of C.
  core->ShowScreen(2);
  EXPECT_EQ(pack.Take(), (Lines{"A.Hide", "Group.Show", "Group.UpdateUI", "Group.UpdateUI", "C.Show", "C.UpdateUI",
                                "C.UpdateUI", "event 2"}))
      << "in ShowScreen the group follows the hide of the old top";
  // Both 2 and 3 are in the set, so the journal has no group line at all.
  core->ShowScreen(3);
  EXPECT_EQ(pack.Take(), (Lines{"C.Hide", "D.Show", "D.UpdateUI", "D.UpdateUI", "event 3"}))
      << "an element already shown is left alone";
  EXPECT_TRUE(group.Object().ActiveSelf());
  // 4 is outside the set while the old top, 3, is in it, so the group is hidden before E is shown.
  core->ShowScreen(4);
  EXPECT_EQ(pack.Take(), (Lines{"D.Hide", "Group.Hide", "E.Show", "E.UpdateUI", "E.UpdateUI", "event 4"}));
  EXPECT_FALSE(group.Active());

  core->Back();
  EXPECT_EQ(pack.Take(), (Lines{"Group.Show", "Group.UpdateUI", "Group.UpdateUI", "E.Hide", "D.Show", "D.UpdateUI",
                                "D.UpdateUI", "event 3"}))
      << "in Back the group comes before the hide of the top";

  // Makes the group inactive behind the core's back while D, one of its screens, is on top. The
  // step to 4 then hides it a second time, because that choice looks at which ids are in the set
  // and not at whether the element is active.
  group.Hide();
  pack.Take();
  core->ShowScreen(4);
  EXPECT_EQ(pack.Take(), (Lines{"D.Hide", "Group.Hide", "E.Show", "E.UpdateUI", "E.UpdateUI", "event 4"}))
      << "an inactive element whose set holds the previous top is hidden again";
}

TEST_F(StackTest, CurrentAndPreviousScreens) {
  engine::SceneObject& root = Place("templates/stack_with_default");
  pack.Frames(1);
  EXPECT_EQ(core->CurrentScreen(), &Screen(root, "B"));
  EXPECT_EQ(core->PrevScreen(), &Screen(root, "B")) << "one screen: the default screen";
  core->ShowScreen(2);
  EXPECT_EQ(core->CurrentScreen(), &Screen(root, "C"));
  EXPECT_EQ(core->PrevScreen(), &Screen(root, "B"));
  // The stack becomes {B, C, A}. The previous screen is the entry right below the top, C, and no
  // longer the default.
  core->ShowScreen(0);
  EXPECT_EQ(core->PrevScreen(), &Screen(root, "C"));
  EXPECT_EQ(core->_defaultScreenId(), 1);
}

TEST_F(StackTest, AnIdOutsideTheScreensIsIgnoredWithAWarning) {
  Place();
  pack.Frames(1);
  pack.Take();
  // Five screens have the ids 0 to 4, so 5 is the first one past the end. The negative case is -2
  // because -1 is a value of its own, covered by an earlier test.
  for (int id : {5, -2}) {
    core->ShowScreen(id);
    EXPECT_EQ(Stack(*core), Lines{"A"}) << id;
  }
  EXPECT_EQ(pack.Take(), Lines{});
  EXPECT_EQ(pack.LogLines(engine::LogLevel::Warning),
            (Lines{std::string(kPrefix) + "ShowScreen(5) ignored: the core has no screen with that id (5 screens)",
                   std::string(kPrefix) + "ShowScreen(-2) ignored: the core has no screen with that id (5 screens)"}));
}

TEST_F(StackTest, ACoreWithoutScreensHasNoCurrentOrPreviousScreen) {
  Place("templates/empty_core");
  pack.Frames(1);
  EXPECT_EQ(core->CurrentScreen(), nullptr);
  EXPECT_EQ(core->PrevScreen(), nullptr);
  EXPECT_EQ(pack.Take(), Lines{});
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Warning), 1) << "its start asks for screen 0, which it lacks";
  // Neither call has a screen to work with: the list and the stack are both empty. They must
  // return and leave the current screen null.
  core->ResetStack();
  core->Back();
  EXPECT_EQ(core->CurrentScreen(), nullptr);
}

TEST_F(StackTest, EmptyExtensionEntriesAreLoggedAtEveryPassAndTheOthersStillRun) {
  engine::SceneObject& root = Place("templates/null_extensions");
  UIScreen& holes = Screen(root, "Holes");
  const std::string line = "<color=red>NULL extension</color> , check extensions at <color=darkblue>Holes</color>";
  // Clears the whole log after counting, so each count covers only the calls made since the one
  // before it.
  auto nullLines = [&] {
    const int n = pack.sink->Count(engine::LogLevel::Info, line);
    pack.sink->entries.clear();
    return n;
  };
  EXPECT_EQ(nullLines(), 2) << "Init";
  // Empty entries count too: the list has two of them and one real extension.
  EXPECT_EQ(holes.ExtensionsCount(), 3);
  pack.Take();

  // Showing walks the list twice, once for Show and once for UpdateUI, so two empty entries give 2
  // x 2 = 4 lines. Hide and a plain UpdateUI walk it once and give 2 each.
  pack.Frames(1);
  EXPECT_EQ(nullLines(), 4) << "Show: the extensions' pass and the update pass";
  EXPECT_EQ(pack.Take(), (Lines{"Holes.Show", "Holes.UpdateUI", "Holes.UpdateUI", "event 0"}));
  holes.Hide();
  EXPECT_EQ(nullLines(), 2);
  holes.UpdateUI();
  EXPECT_EQ(nullLines(), 2);
  EXPECT_EQ(pack.Take(), (Lines{"Holes.Hide", "Holes.UpdateUI"}));
  EXPECT_EQ(pack.sink->entries.size(), 0u);
}

TEST_F(StackTest, ShowSelfOfAScreenNoCoreInitialisedWarnsAndShowsNothing) {
  engine::SceneObject& root = Place("templates/null_extensions");
  pack.Frames(1);
  UIScreen& stray = Screen(root, "Stray");
  // Removes what placing and starting the template logged, so that the single entry checked below
  // must come from ShowSelf.
  pack.sink->entries.clear();

  stray.ShowSelf();
  EXPECT_EQ(Stack(*core), Lines{"Holes"});
  EXPECT_FALSE(stray.Object().ActiveSelf());
  ASSERT_EQ(pack.sink->entries.size(), 1u);
  EXPECT_EQ(pack.sink->entries[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(pack.sink->entries[0].text, std::string(kPrefix) + "<color=red> Attempt to show non initialized screen</color>");
  EXPECT_EQ(pack.sink->entries[0].context, "Stray");
}

// The screen's list and the object's components are in different orders here: list entry 0 is
// component 2, the subtype. A lookup that accepted subtypes would return it for CountingExtension
// too, and asking for the common base ScreenLogicExtension would find something instead of null.
TEST_F(StackTest, GetExtensionMatchesTheExactTypeOnly) {
  engine::SceneObject& root = Place("templates/sub_extension");
  UIScreen& only = Screen(root, "Only");
  const auto& components = only.Object().Components();
  EXPECT_EQ(only.GetExtension<ui_test::CountingExtension>(), components[1].get())
      << "the subtype listed first is passed over";
  EXPECT_EQ(only.GetExtension<ui_test::CountingSubExtension>(), components[2].get());
  EXPECT_EQ(only.GetExtension<ScreenLogicExtension>(), nullptr);
  EXPECT_EQ(only.GetExtension(0), components[2].get());
  // The list has two entries, so index 2 is one past the end and gives null.
  EXPECT_EQ(only.GetExtension(2), nullptr);
}

TEST_F(StackTest, InjectedExtensionsAreBoundAndRemovedOnesKeepTheirParent) {
  engine::SceneObject& root = Place("templates/sub_extension");
  UIScreen& only = Screen(root, "Only");
  pack.Frames(1);
  // Adding the component to the object does not list it with the screen; the count goes from 2 to
  // 3 only through InjectExtension, which also binds it and runs its Init.
  auto& added = only.Object().AddComponent<ui_test::CountingExtension>();
  pack.Take();

  only.InjectExtension(added);
  EXPECT_EQ(added.Parent.Lock(), &only);
  EXPECT_EQ(added.Core(), core);
  EXPECT_EQ(only.ExtensionsCount(), 3);
  EXPECT_EQ(pack.Take(), Lines{"Only.Init"});

  EXPECT_TRUE(only.RemoveExtension(added));
  // The second removal finds nothing in the list and says so by returning false.
  EXPECT_FALSE(only.RemoveExtension(added));
  EXPECT_EQ(only.ExtensionsCount(), 2);
  EXPECT_EQ(added.Parent.Lock(), &only);
  // The removed extension still has its parent, so a call to it would be written under the same
  // name, Only. The number of lines is what tells: three would mean it was still being updated.
  only.UpdateUI();
  EXPECT_EQ(pack.Take(), (Lines{"Only.UpdateUI", "Only.UpdateUI"})) << "the two listed extensions only";
}


TEST(ScreenLogicExtension, DebugMsgNamesTheTypeAndTheParentScreen) {
  ui_test::UIPack pack;
  engine::SceneObject& root = pack.Place("templates/sub_extension");
  auto& bound = *ui_test::Find(root, "Only").GetComponent<ui_test::CountingExtension>();
  // Sits on an object of its own and is never bound to a screen, so its message has to do without
  // a parent's name.
  auto& loose = pack.world.CreateObject("Loose").AddComponent<ui_test::CountingExtension>();
  pack.sink->entries.clear();

  bound.DebugMsg("ready");
  // The object passed here becomes the entry's context, in place of the parent screen's object
  // used in the call above.
  loose.DebugMsg("lost", root);
  ASSERT_EQ(pack.sink->entries.size(), 2u);
  EXPECT_EQ(pack.sink->entries[0].text, "<color=teal>Tests.CountingExtension</color> at <color=darkblue>Only</color>: ready");
  EXPECT_EQ(pack.sink->entries[0].context, "Only");
  EXPECT_EQ(pack.sink->entries[1].text, "<color=teal>Tests.CountingExtension</color> at <color=darkblue>NO PARENT</color>: lost");
  EXPECT_EQ(pack.sink->entries[1].context, "Core");
  loose.ShowSelf();
  EXPECT_EQ(pack.sink->entries.size(), 2u) << "an unbound extension shows nothing";
}

// Notes whether its object was active when its UpdateUI ran.
struct RowContainer : UIContainer {
  // Recording the state at the moment of the call is what reveals the order: an update that ran
  // before the activation would store false.
  void UpdateUI() override { updates.push_back(Object().ActiveSelf()); }
  std::vector<bool> updates;
};

TEST(UIContainer, ShowActivatesTheObjectBeforeItsUpdateAndHideDeactivatesIt) {
  engine::World world;
  engine::SceneObject& row = world.CreateObject("Row");
  // Starts inactive, since an object that was active from the beginning would pass without Show
  // having done anything.
  row.SetActive(false);
  auto& container = row.AddComponent<RowContainer>();
  container.Show();
  EXPECT_TRUE(row.ActiveSelf());
  EXPECT_EQ(container.updates, std::vector<bool>{true});
  container.Hide();
  EXPECT_FALSE(row.ActiveSelf());
  // Still one entry, so hiding runs no update.
  EXPECT_EQ(container.updates.size(), 1u);
}

}  // namespace
}  // namespace UIC
