/*
 * Checks that two child objects are switched as one group: for good, for a limited time, and with
 * that time broken off. Each test builds its own pack and a Signs over it, calls the group, then
 * steps frames, since a timed showing runs out as frames pass.
 */
#include "game/track/spawners/object_activator_group.h"

#include <gtest/gtest.h>

#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

// 40 frames of 25 ms to the second.
constexpr int kSecond = 40;

struct Signs {
  explicit Signs(SpawnersPack& pack)
      : root(pack.Place("templates/group")),
        group(*Base(root).Component<ObjectActivatorGroup>()),
        left(root.GetTransform().Find("Left")->Object()),
        right(root.GetTransform().Find("Right")->Object()) {}
  bool Shown() const { return left.ActiveSelf() && right.ActiveSelf(); }
  // Not the negation of Shown: with just one object active both are false, so a half-switched
  // group fails either check.
  bool Hidden() const { return !left.ActiveSelf() && !right.ActiveSelf(); }
  // Declared before the members that are initialised from it, since members initialise in order of
  // declaration.
  engine::SceneObject& root;
  ObjectActivatorGroup& group;
  engine::SceneObject& left;
  engine::SceneObject& right;
};

TEST(ObjectActivatorGroup, ShowsAndHidesItsObjectsTogether) {
  SpawnersPack pack;
  Signs signs(pack);
  ASSERT_TRUE(signs.Hidden());
  signs.group.Activate();
  EXPECT_TRUE(signs.Shown());
  pack.Frames(5 * kSecond);
  EXPECT_TRUE(signs.Shown()) << "for good";
  signs.group.Deactivate();
  EXPECT_TRUE(signs.Hidden());
}

TEST(ObjectActivatorGroup, ATimedShowingLastsItsTimeFromTheLatestCall) {
  SpawnersPack pack;
  Signs signs(pack);
  signs.group.Activate(2.0f);
  EXPECT_TRUE(signs.Shown());
  pack.Frames(kSecond);
  signs.group.Activate(2.0f);
  // The first call's time would end 40 frames from here and the second's ends after 80; 79 frames
  // pass the one and stop just short of the other.
  pack.Frames(2 * kSecond - 1);
  EXPECT_TRUE(signs.Shown()) << "the first showing's end was cancelled by the second";
  pack.Frames(1);
  EXPECT_TRUE(signs.Hidden());
}

TEST(ObjectActivatorGroup, StoppingOrDisablingEndsATimedShowingAndLeavesTheObjectsShown) {
  struct Case {
    const char* name;
    void (*stop)(Signs&);
  };
  const Case cases[] = {
      {"StopWorker", [](Signs& s) { s.group.StopWorker(); }},
      {"base object disabled", [](Signs& s) { Base(s.root).DisableObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnersPack pack;
    Signs signs(pack);
    signs.group.Activate(1.0f);
    pack.Frames(kSecond / 2);
    c.stop(signs);
    // Half a second of the showing was left, so a timer still running would have hidden the
    // objects by now.
    pack.Frames(3 * kSecond);
    EXPECT_TRUE(signs.Shown());
  }
}

}  // namespace
}  // namespace GameLogic::Components
