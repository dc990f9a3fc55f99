// Once a pool holds enough idle objects, handing them out and returning them costs no heap
// allocation: no instantiation, and the lists only move entries within their capacity.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/pooling/pool_pack.h"

// Counts heap allocations while a test asks for it; everything else passes straight through.
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// GCC takes a replacement delete that frees what the replacement new took from malloc for a
// mismatch once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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

  countingAllocations = true;
  allocations = 0;
  for (int round = 0; round < 3; ++round) {
    cycle(nullptr);
    cycle(&holder.GetTransform());
  }
  countingAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(LiveProbes(), made) << "every spawn reused an idle object";
  EXPECT_EQ(objs[0]->ObjectPool()->Size(), kObjects);
}

}  // namespace
}  // namespace Pelk::Pooling::test
