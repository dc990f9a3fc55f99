/*
 * Checks how an object's own active flag, its components' enabled flags and its place in the tree
 * together decide which hooks run, and how components are looked up by type. The tests build small
 * trees in a World, attach recorders that write "label.hook" lines to a shared journal, change
 * something and compare the new lines in order. Take() returns the lines so far and empties the
 * journal, so a bare Take() drops the lines of the set-up.
 */
#include "engine/core/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/hook_journal.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

class SceneObjectTest : public ::testing::Test {
 protected:
  Recorder& Add(SceneObject& object, const std::string& label) { return object.AddComponent<Recorder>(journal, label); }

  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
};

// ---------------------------------------------------------------- activation

struct ChainCase {
  bool top, middle, bottom;      // active flags
  bool inTop, inMiddle, inBottom;  // active in hierarchy
};

TEST_F(SceneObjectTest, AnObjectIsActiveInTheHierarchyWhenItAndEveryParentAreActive) {
  // The rows cover the eight combinations of the three flags. In {true, false, true} only the top
  // counts as active: the middle is off itself, and the bottom is on but hangs below it.
  const ChainCase cases[] = {
      {true, true, true, true, true, true},       {true, true, false, true, true, false},
      {true, false, true, true, false, false},    {true, false, false, true, false, false},
      {false, true, true, false, false, false},   {false, true, false, false, false, false},
      {false, false, true, false, false, false},  {false, false, false, false, false, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << c.middle << c.bottom);
    World w;
    SceneObject& top = w.CreateObject("Top");
    SceneObject& middle = w.CreateObject("Middle", &top.GetTransform());
    SceneObject& bottom = w.CreateObject("Bottom", &middle.GetTransform());
    // Set bottom-up and then top-down, so both orders of change are covered.
    bottom.SetActive(c.bottom);
    middle.SetActive(c.middle);
    top.SetActive(c.top);
    EXPECT_EQ(top.ActiveInHierarchy(), c.inTop);
    EXPECT_EQ(middle.ActiveInHierarchy(), c.inMiddle);
    EXPECT_EQ(bottom.ActiveInHierarchy(), c.inBottom);
    // An object's own flag does not follow its parents: with {false, true, true} it stays true
    // while the bottom is inactive in the hierarchy.
    EXPECT_EQ(bottom.ActiveSelf(), c.bottom);
    // Switching everything on gives the second pass a fully active chain to start from, whatever
    // the row left behind.
    top.SetActive(true);
    middle.SetActive(true);
    bottom.SetActive(true);
    top.SetActive(c.top);
    middle.SetActive(c.middle);
    bottom.SetActive(c.bottom);
    EXPECT_EQ(top.ActiveInHierarchy(), c.inTop);
    EXPECT_EQ(middle.ActiveInHierarchy(), c.inMiddle);
    EXPECT_EQ(bottom.ActiveInHierarchy(), c.inBottom);
  }
}

TEST_F(SceneObjectTest, TogglingAParentRunsTheHooksOfEveryEnabledComponentBelowIt) {
  SceneObject& top = world.CreateObject("Top");
  Add(top, "top");
  SceneObject& middle = world.CreateObject("Middle", &top.GetTransform());
  Add(middle, "middle");
  Add(middle, "middleOff").SetEnabled(false);
  SceneObject& bottom = world.CreateObject("Bottom", &middle.GetTransform());
  Add(bottom, "bottom");
  SceneObject& asleep = world.CreateObject("Asleep", &middle.GetTransform());
  Add(asleep, "asleep");
  asleep.SetActive(false);
  journal.Take();

  top.SetActive(false);
  // Parents report before their children. "middleOff" is absent because it is disabled, "asleep"
  // because its object was inactive before the call.
  EXPECT_EQ(journal.Take(), (Lines{"top.disabled", "middle.disabled", "bottom.disabled"}));
  EXPECT_FALSE(bottom.ActiveInHierarchy());
  EXPECT_TRUE(bottom.ActiveSelf());
  top.SetActive(false);
  EXPECT_TRUE(journal.lines.empty()) << "no change, no hooks";

  middle.SetActive(false);  // under an inactive parent: nothing to report
  EXPECT_TRUE(journal.lines.empty());
  top.SetActive(true);
  // The flag set on the middle while the top was off counts now: activation stops there, and the
  // bottom waits until the middle is switched on.
  EXPECT_EQ(journal.Take(), (Lines{"top.enabled"}));
  middle.SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"middle.enabled", "bottom.enabled"}));
  EXPECT_FALSE(asleep.ActiveInHierarchy());
}

TEST_F(SceneObjectTest, HooksSeeTheFinalStateOfTheWholeSubtree) {
  SceneObject& top = world.CreateObject("Top");
  SceneObject& bottom = world.CreateObject("Bottom", &top.GetTransform());
  Recorder& watcher = Add(top, "top");
  Add(bottom, "bottom");
  // Starts as true so that the test also fails if the hook never runs.
  bool bottomActiveWhenTopDisabled = true;
  // The top reports before the bottom, so this looks at the bottom before its own hook has run. It
  // must be inactive already, which means the state is settled for the subtree before the first
  // hook.
  watcher.On("disabled", [&] { bottomActiveWhenTopDisabled = bottom.ActiveInHierarchy(); });
  top.SetActive(false);
  EXPECT_FALSE(bottomActiveWhenTopDisabled);
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDeactivatesAndBackReactivates) {
  SceneObject& inactiveParent = world.CreateObject("InactiveParent");
  inactiveParent.SetActive(false);
  SceneObject& object = world.CreateObject("Object");
  Add(object, "object");
  SceneObject& child = world.CreateObject("Child", &object.GetTransform());
  Add(child, "child");
  SceneObject& sleeper = world.CreateObject("Sleeper");
  Add(sleeper, "sleeper");
  sleeper.SetActive(false);
  journal.Take();

  object.GetTransform().SetParent(&inactiveParent.GetTransform());
  EXPECT_EQ(journal.Take(), (Lines{"object.disabled", "child.disabled"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The move changed only the state in the hierarchy. Because the object's own flag is still on,
  // moving it back to the root is enough to reactivate it.
  EXPECT_TRUE(object.ActiveSelf());

  object.GetTransform().SetParent(nullptr);
  EXPECT_EQ(journal.Take(), (Lines{"object.enabled", "child.enabled"}));
  EXPECT_TRUE(child.ActiveInHierarchy());

  sleeper.GetTransform().SetParent(&object.GetTransform());
  EXPECT_TRUE(journal.lines.empty()) << "an inactive object stays inactive under an active parent";
}

TEST_F(SceneObjectTest, DisablingOneComponentRunsOnlyItsOwnHook) {
  SceneObject& object = world.CreateObject("Object");
  Recorder& a = Add(object, "a");
  Add(object, "b");
  journal.Take();

  a.SetEnabled(false);
  EXPECT_EQ(journal.Take(), (Lines{"a.disabled"}));
  EXPECT_FALSE(a.IsActiveAndEnabled());
  EXPECT_TRUE(object.ActiveInHierarchy());
  a.SetEnabled(false);
  EXPECT_TRUE(journal.lines.empty());

  // Here "a" is disabled already, so this writes a line for "b" alone, which the next Take drops.
  object.SetActive(false);
  journal.Take();
  a.SetEnabled(true);
  EXPECT_TRUE(journal.lines.empty()) << "an inactive object's components wait for activation";
  EXPECT_TRUE(a.Enabled());
  EXPECT_FALSE(a.IsActiveAndEnabled());
  object.SetActive(true);
  // The order is that of the component list, not the order in which the flags were set.
  EXPECT_EQ(journal.Take(), (Lines{"a.enabled", "b.enabled"}));
}

// ---------------------------------------------------------------- component lookup

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
// Shares only Component with the shapes, so a lookup for Shape has to pass over it.
class Unrelated : public Component {};

TEST_F(SceneObjectTest, LookupByTypeMatchesDerivedTypesInListOrder) {
  SceneObject& object = world.CreateObject("Object");
  Circle& circle = object.AddComponent<Circle>();
  Square& square = object.AddComponent<Square>();
  // Both components are a Shape and a Component; the one added first wins.
  EXPECT_EQ(object.GetComponent<Shape>(), &circle);
  EXPECT_EQ(object.GetComponent<Component>(), &circle);
  EXPECT_EQ(object.GetComponent<Square>(), &square);
  EXPECT_EQ(object.GetComponent<Unrelated>(), nullptr);

  world.Destroy(circle);
  // Destroy takes effect at the end of this frame, so the circle reference must not be followed
  // afterwards, only compared by address.
  world.Tick(0.1f);
  EXPECT_EQ(object.GetComponent<Shape>(), &square);
  EXPECT_EQ(object.GetComponent<Circle>(), nullptr);
}

TEST_F(SceneObjectTest, LookupInChildrenIsDepthFirstAndSkipsInactiveObjectsUnlessAsked) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& first = world.CreateObject("First", &root.GetTransform());
  SceneObject& deep = world.CreateObject("Deep", &first.GetTransform());
  SceneObject& second = world.CreateObject("Second", &root.GetTransform());
  Square& deepSquare = deep.AddComponent<Square>();
  Circle& secondCircle = second.AddComponent<Circle>();
  Square& secondSquare = second.AddComponent<Square>();
  Unrelated& rootOwn = root.AddComponent<Unrelated>();

  // Depth first means that the whole branch of "First" is searched before "Second", although
  // "Second" is nearer to the root.
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), &deepSquare);
  EXPECT_EQ(root.GetComponentInChildren<Circle>(), &secondCircle);
  EXPECT_EQ(root.GetComponentInChildren<Unrelated>(), &rootOwn) << "the object itself comes first";
  std::vector<Shape*> shapes;
  root.GetComponentsInChildren(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&deepSquare, &secondCircle, &secondSquare}));

  // "Deep" goes inactive through its parent, its own flag stays on, and the search must skip it
  // all the same.
  first.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), &secondCircle);
  EXPECT_EQ(root.GetComponentInChildren<Shape>(true), &deepSquare);
  // Cleared before each call, so the expectation does not depend on whether the call appends or
  // replaces.
  shapes.clear();
  root.GetComponentsInChildren(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&secondCircle, &secondSquare}));
  shapes.clear();
  root.GetComponentsInChildren(shapes, true);
  EXPECT_EQ(shapes.size(), 3u);
}

}  // namespace
}  // namespace engine
