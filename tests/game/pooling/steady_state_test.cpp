// Once a pool holds enough idle objects, handing them out and returning them costs no heap
// allocation: no instantiation, and the lists only move entries within their capacity.
#include <gtest/gtest.h>

#include "tests/game/pooling/pool_pack.h"
#include "tests/support/heap_counter.h"

namespace Pelk::Pooling::test {
namespace {

TEST_F(PoolPack, AWarmPoolHandsOutAndTakesBackWithoutAllocating) {
  const engine::TemplateRef shot = Template("templates/shot");
  engine::SceneObject& holder = world.CreateObject("Holder");
  constexpr int kObjects = 6;
  PoolableObject* objs[kObjects] = {};
  // Objects live through frames while in use, as in play.
  auto cycle = [&](engine::Transform* parent) {
    for (PoolableObject*& o : objs) o = PoolableObject::Spawn(world, shot, engine::Vec3(1, 2, 3), parent);
    world.Tick(0.02f);
    for (PoolableObject* o : objs) o->Despawn();
    world.Tick(0.02f);
  };
  // Warm up: the pool, the template's cache, both lists and the engine's queues reach their size.
  cycle(nullptr);
  cycle(&holder.GetTransform());
  const int made = LiveProbes();

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int round = 0; round < 3; ++round) {
      cycle(nullptr);
      cycle(&holder.GetTransform());
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(LiveProbes(), made) << "every spawn reused an idle object";
  EXPECT_EQ(objs[0]->ObjectPool()->Size(), kObjects);
}

}  // namespace
}  // namespace Pelk::Pooling::test
