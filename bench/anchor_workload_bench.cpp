// The anchor workload: R racers hopping one unit along +Z every 0.3 s over a track of T chunks
// of 5 trigger zones, every fourth zone switching between safe and dangerous on a delayed
// call. One iteration is 6,000 frames of 1/60 s; reported per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/callgrind_window.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/calls/delayed_calls.h"
#include "engine/physics/physics.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tweens.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/heap_counter.h"

namespace {

using engine::Vec3;

constexpr int kFrames = 6000;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kHopEvery = 0.3f;
constexpr int kRacerLayer = 0;
constexpr int kZoneLayer = 1;

struct Tally {
  uint64_t hops = 0;
  uint64_t entries = 0;
  uint64_t dangerousEntries = 0;
  uint64_t toggles = 0;
};

class Racer : public engine::Component {
 public:
  Racer(Tally& tally, float phase, float trackLength) : tally_(tally), clock_(phase), trackLength_(trackLength) {}
  void Update() override {
    if (finished_) return;
    clock_ += World().Time().DeltaTime();
    if (clock_ < kHopEvery) return;
    clock_ -= kHopEvery;
    ++tally_.hops;
    engine::SceneObject& self = Object();
    Vec3 at = self.GetTransform().Position();
    // Past the last zone the racer starts the track over, just before its first zone.
    if (at.z + 1.0f > trackLength_ - 0.5f) {
      at.z -= trackLength_;
      self.GetTransform().SetPosition(at);
    }
    engine::Tweens& tweens = World().Tweens();
    tweens.Move(self, at + Vec3(0.0f, 0.0f, 1.0f), 0.25f).SetEase(engine::Ease::Linear);
    tweens.MoveY(self, 0.4f, 0.125f).SetEase(engine::Ease::OutQuad);
    tweens.MoveY(self, 0.0f, 0.125f).SetEase(engine::Ease::InQuad).SetDelay(0.125f);
  }

 private:
  Tally& tally_;
  float clock_;
  float trackLength_;
  bool finished_ = false;
};

class Zone : public engine::Component {
 public:
  Zone(Tally& tally, bool switching) : tally_(tally), switching_(switching) {}
  void Start() override {
    if (switching_) Invoke("Toggle", World().Random().Range(1.0f, 2.0f));
  }
  void OnTriggerEntered(engine::Collider&) override {
    ++tally_.entries;
    if (dangerous_) ++tally_.dangerousEntries;
  }
  void Toggle() {
    dangerous_ = !dangerous_;
    ++tally_.toggles;
    Invoke("Toggle", World().Random().Range(1.0f, 2.0f));
  }

 private:
  Tally& tally_;
  bool switching_;
  bool dangerous_ = false;
};

engine::TypeRegistry WorkloadTypes() {
  engine::TypeRegistry types;
  types.Add<Zone>("BenchZone", "Bench").Method("Toggle", &Zone::Toggle);
  return types;
}

void Build(engine::World& world, Tally& tally, int racers, int zones) {
  world.Physics().SetLayerCollision(kZoneLayer, kZoneLayer, false);
  for (int i = 0; i < zones; ++i) {
    engine::SceneObject& zone = world.CreateObject("zone");
    zone.SetLayer(kZoneLayer);
    zone.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({1.0f, 1.0f, 1.0f});
    box.SetIsTrigger(true);
    zone.AddComponent<Zone>(tally, i % 4 == 3);
  }
  for (int i = 0; i < racers; ++i) {
    engine::SceneObject& racer = world.CreateObject("racer");
    racer.SetLayer(kRacerLayer);
    racer.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i % zones)});
    racer.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    // Staggered so the racers do not all hop in the same frame.
    racer.AddComponent<Racer>(tally, kHopEvery * static_cast<float>(i % 5) / 5.0f, static_cast<float>(zones));
  }
}

// Args: racers, chunks of 5 zones. A fresh world per iteration: the 6,000 frames start at
// the race's start every time.
void BM_AnchorWorkload(benchmark::State& state) {
  static bool collected = false;
  const int racers = static_cast<int>(state.range(0));
  const int zones = static_cast<int>(state.range(1)) * 5;
  const engine::TypeRegistry types = WorkloadTypes();
  Tally tally;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tally = Tally{};
    auto world = std::make_unique<engine::World>(engine::WorldOptions{&types});
    Build(*world, tally, racers, zones);
    state.ResumeTiming();
    {
      const hoptest::AllocationCounter counter;
      hopbench::CollectOnce(collected, [&] { world->Run(kFrames, kStep); });
      allocations += counter.Count();
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  // Per frame of the measured time: a rate of millions of frames, inverted.
  state.counters["us_per_frame"] = benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["window_frames"] = kFrames;  // the stretch collected under callgrind
  state.counters["hops"] = static_cast<double>(tally.hops);
  state.counters["entries"] = static_cast<double>(tally.entries);
  state.counters["dangerous_entries"] = static_cast<double>(tally.dangerousEntries);
  state.counters["toggles"] = static_cast<double>(tally.toggles);
}
BENCHMARK(BM_AnchorWorkload)
    ->Args({5, 20})
    ->Args({100, 200})
    ->ArgsProduct({{5, 25, 100}, {20, 200, 2000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
