#include "game/core/runtime_lists/runtime_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace GameCore::RuntimeLists {
namespace {

using BaseObjects::BaseObject;

struct RuntimeListTest : testing::Test {
  BaseObject& Racer(const char* name) { return world.CreateObject(name).AddComponent<BaseObject>(); }
  std::vector<const BaseObject*> Listed() {
    std::vector<const BaseObject*> out;
    for (const auto& h : racers.Objects()) out.push_back(h.Address());
    return out;
  }

  RuntimeList racers;
  engine::World world;
};

TEST_F(RuntimeListTest, KeepsTheOrderOfFirstInsertionWithoutDuplicates) {
  BaseObject& a = Racer("A");
  BaseObject& b = Racer("B");
  racers.Inject(a);
  racers.Inject(b);
  racers.Inject(a);
  EXPECT_EQ(Listed(), (std::vector<const BaseObject*>{&a, &b}));
  racers.Remove(a);
  racers.Remove(a);
  EXPECT_EQ(Listed(), (std::vector<const BaseObject*>{&b}));
}

TEST_F(RuntimeListTest, ADestroyedEntryStaysMissingUntilRemoved) {
  BaseObject& a = Racer("A");
  BaseObject& b = Racer("B");
  racers.Inject(a);
  racers.Inject(b);
  engine::Handle<BaseObject> gone = a;
  world.DestroyImmediate(a.Object());
  ASSERT_EQ(racers.Objects().size(), 2u);
  EXPECT_TRUE(racers.Objects()[0].IsMissing());
  racers.Remove(gone);
  EXPECT_EQ(Listed(), (std::vector<const BaseObject*>{&b}));
}

}  // namespace
}  // namespace GameCore::RuntimeLists
