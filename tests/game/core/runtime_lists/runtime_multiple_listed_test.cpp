/*
 * Checks that RuntimeMultipleListed puts one entity in all of its lists when enabled and takes it
 * out of all of them when disabled. The world is never ticked, so each change must reach the lists
 * at once.
 */
#include "game/core/runtime_lists/runtime_multiple_listed.h"

#include <gtest/gtest.h>

#include "tests/game/core/runtime_lists/listing_test_support.h"

namespace GameCore::RuntimeLists {
namespace {

TEST(RuntimeMultipleListed, InEveryListWhileEnabledAndInNoneWhileDisabled) {
  RuntimeList first;
  RuntimeList second;
  engine::World world;
  BaseObjects::BaseObject& entity =
      ListedEntity<RuntimeMultipleListed>(world, "Hazard", [&](RuntimeMultipleListed& listed) {
        listed._lists = {first, second};
      });
  EXPECT_TRUE(Lists(first, entity));
  EXPECT_TRUE(Lists(second, entity));

  entity.Object().SetActive(false);
  EXPECT_TRUE(first.Objects().empty());
  EXPECT_TRUE(second.Objects().empty());

  entity.Object().SetActive(true);
  EXPECT_TRUE(Lists(first, entity));
  EXPECT_TRUE(Lists(second, entity));
}

}  // namespace
}  // namespace GameCore::RuntimeLists
