/*
 * Checks when RuntimeListed puts its entity in a list and takes it out again, in both of its
 * modes. With _workOnDestroys on, the entity joins at the start and leaves when destroyed; with it
 * off, it joins and leaves as it is enabled and disabled. Entity sets the list and the mode in the
 * callback it gives to ListedEntity.
 */
#include "game/core/runtime_lists/runtime_listed.h"

#include <gtest/gtest.h>

#include "game/core/runtime_lists/runtime_list.h"
#include "tests/game/core/runtime_lists/listing_test_support.h"

namespace GameCore::RuntimeLists {
namespace {

struct RuntimeListedTest : testing::Test {
  BaseObjects::BaseObject& Entity(const char* name, bool workOnDestroys) {
    return ListedEntity<RuntimeListed>(world, name, [&](RuntimeListed& listed) {
      listed._list = racers;
      listed._workOnDestroys = workOnDestroys;
    });
  }

  RuntimeList racers;
  engine::World world;
};

TEST_F(RuntimeListedTest, ByDefaultListedFromStartUntilDestroyed) {
  BaseObjects::BaseObject& a = Entity("A", true);
  EXPECT_FALSE(Lists(racers, a)) << "listing waits for the start";
  world.Tick(0.02f);
  EXPECT_TRUE(Lists(racers, a));

  a.Object().SetActive(false);
  EXPECT_TRUE(Lists(racers, a)) << "a disabled object stays listed";
  a.Object().SetActive(true);
  a.DisableObject();
  EXPECT_TRUE(Lists(racers, a));

  // The base object on the root is destroyed before the listing on its child hears of it.
  world.Destroy(a.Object());
  // The list is looked at only after this tick, which gives the requested destruction time to run.
  world.Tick(0.02f);
  EXPECT_TRUE(racers.Objects().empty());
}

TEST_F(RuntimeListedTest, WithoutDestroyTrackingListedOnlyWhileEnabled) {
  BaseObjects::BaseObject& a = Entity("A", false);
  BaseObjects::BaseObject& b = Entity("B", false);
  // No tick has run yet, so it is enabling, not the start, that listed them.
  ASSERT_EQ(racers.Objects().size(), 2u);

  // The order goes from A, B to B alone, and then to B, A once A is enabled again.
  a.Object().SetActive(false);
  EXPECT_FALSE(Lists(racers, a));
  a.Object().SetActive(true);
  ASSERT_EQ(racers.Objects().size(), 2u);
  EXPECT_EQ(racers.Objects()[0].Address(), &b);
  EXPECT_EQ(racers.Objects()[1].Address(), &a) << "back at the end";

  world.Tick(0.02f);
  EXPECT_EQ(racers.Objects().size(), 2u) << "the start adds nothing in this mode";
}

}  // namespace
}  // namespace GameCore::RuntimeLists
