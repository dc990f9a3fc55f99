/*
 * Checks how a RuntimeList orders its entries, keeps out duplicates and treats an entry whose
 * object has been destroyed. The fixture creates racers in a world, the tests inject and remove
 * them, and Listed turns the stored handles into plain addresses so that content and order can be
 * compared at once. A destroyed racer keeps its place as a missing entry until it is removed.
 */
#include "game/core/runtime_lists/runtime_list.h"

#include <gtest/gtest.h>

#include <cstddef>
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
  // Declared after the list, so it is destroyed first and the list is still there while the racers
  // go.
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
  // Taken while the racer is alive, because the reference must not be used once the object is
  // gone.
  engine::Handle<BaseObject> gone = a;
  world.DestroyImmediate(a.Object());
  ASSERT_EQ(racers.Objects().size(), 2u);
  EXPECT_TRUE(racers.Objects()[0].IsMissing());
  racers.Remove(gone);
  EXPECT_EQ(Listed(), (std::vector<const BaseObject*>{&b}));
}

// A racer always built in the same storage, so each one takes the memory of the one before it.
class ReusedRacer final : public BaseObject {
 public:
  static void* operator new(std::size_t size) {
    // All instances share this slot, so at most one may be alive at a time.
    alignas(ReusedRacer) static unsigned char slot[sizeof(ReusedRacer)];
    EXPECT_EQ(size, sizeof(slot));
    return slot;
  }
  static void operator delete(void*) {}
};

TEST_F(RuntimeListTest, ANewRacerWhereADestroyedOneWasIsListedAndKeptApart) {
  BaseObject& gone = world.CreateObject("Gone").AddComponent<ReusedRacer>();
  racers.Inject(gone);
  const engine::Handle<BaseObject> stale = racers.Objects()[0];
  world.DestroyImmediate(gone.Object());
  BaseObject& next = world.CreateObject("Next").AddComponent<ReusedRacer>();
  // A missing handle still gives its old address, so an address alone cannot tell the two racers
  // apart.
  ASSERT_EQ(stale.Address(), &next) << "the test needs the memory reused";

  racers.Inject(next);
  ASSERT_EQ(racers.Objects().size(), 2u) << "the new racer is not the destroyed one";
  EXPECT_TRUE(racers.Objects()[0].IsMissing());
  EXPECT_EQ(racers.Objects()[1].Lock(), &next);
  // Must take out the missing entry and leave the live one, although both have the same address.
  racers.Remove(stale);
  ASSERT_EQ(racers.Objects().size(), 1u);
  EXPECT_EQ(racers.Objects()[0].Lock(), &next);
  racers.Remove(next);
  EXPECT_TRUE(racers.Objects().empty());
}

}  // namespace
}  // namespace GameCore::RuntimeLists
