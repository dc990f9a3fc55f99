// One engine frame of a race-sized world: 1,000 objects whose component does a little work
// each update, 1,000 trigger zones one unit apart along Z, and 100 spheres running through
// them, so zones are entered and left all the time. Reports the time per frame and the heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/support/heap_counter.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"

namespace {

using engine::Vec3;

constexpr int kWorkers = 1000;
constexpr int kZones = 1000;
constexpr int kRunners = 100;
constexpr float kStep = 1.0f / 60.0f;

// A typical small per-frame job: a value eased towards a moving target by a damped spring.
class Smoother : public engine::Component {
 public:
  explicit Smoother(float stiffness) : stiffness_(stiffness) {}
  void Update() override {
    const float dt = World().Time().DeltaTime();
    target_ = target_ > 1.0f ? 0.0f : target_ + dt;
    velocity_ += ((target_ - value_) * stiffness_ - velocity_ * 2.0f) * dt;
    value_ += velocity_ * dt;
  }

 private:
  float stiffness_;
  float target_ = 0.0f;
  float value_ = 0.0f;
  float velocity_ = 0.0f;
};

// Runs along the track and starts over at its end.
class Runner : public engine::Component {
 public:
  explicit Runner(float speed) : speed_(speed) {}
  void Update() override {
    Vec3 p = GetTransform().LocalPosition();
    p.z += speed_ * World().Time().DeltaTime();
    if (p.z > kZones) p.z -= kZones + 1;
    GetTransform().SetLocalPosition(p);
  }

 private:
  float speed_;
};

struct ZoneTally {
  uint64_t entered = 0;
  uint64_t exited = 0;
};

class Zone : public engine::Component {
 public:
  explicit Zone(ZoneTally& tally) : tally_(tally) {}
  void OnTriggerEntered(engine::Collider&) override { ++tally_.entered; }
  void OnTriggerExited(engine::Collider&) override { ++tally_.exited; }

 private:
  ZoneTally& tally_;
};

void BuildTrack(engine::World& world, ZoneTally& tally) {
  for (int i = 0; i < kWorkers; ++i) world.CreateObject("worker").AddComponent<Smoother>(20.0f + i % 13);
  for (int i = 0; i < kZones; ++i) {
    engine::SceneObject& zone = world.CreateObject("zone");
    zone.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({4.0f, 2.0f, 0.5f});
    box.SetIsTrigger(true);
    zone.AddComponent<Zone>(tally);
  }
  for (int i = 0; i < kRunners; ++i) {
    engine::SceneObject& runner = world.CreateObject("runner");
    runner.GetTransform().SetLocalPosition({(i % 5 - 2) * 0.7f, 0.0f, i * 9.7f});
    runner.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    runner.AddComponent<Runner>(3.0f + i % 7);
  }
}

void BM_EngineFrame(benchmark::State& state) {
  engine::World world;
  ZoneTally tally;
  BuildTrack(world, tally);
  // Long enough for every runner to cross many zones and every list to reach its size.
  world.Run(600, kStep);

  const ZoneTally tallyBefore = tally;
  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (auto _ : state) world.Tick(kStep);
    allocations = counter.Count();
  }

  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["enters_per_frame"] =
      benchmark::Counter(static_cast<double>(tally.entered - tallyBefore.entered), benchmark::Counter::kAvgIterations);
  state.counters["exits_per_frame"] =
      benchmark::Counter(static_cast<double>(tally.exited - tallyBefore.exited), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame);

}  // namespace

BENCHMARK_MAIN();
