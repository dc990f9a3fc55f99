// Once a world is running, frames and the changes a game makes on every trigger contact
// (activating, disabling, re-parenting pooled objects, destroying what has run its course)
// cost no heap allocation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "tests/support/heap_counter.h"

namespace engine {
namespace {

struct Counts {
  int enabled = 0;
  int disabled = 0;
  int updates = 0;
};

class Counting : public Component {
 public:
  explicit Counting(Counts& counts) : counts_(counts) {}
  void OnEnabled() override { ++counts_.enabled; }
  void OnDisabled() override { ++counts_.disabled; }
  void Update() override { ++counts_.updates; }

 private:
  Counts& counts_;
};

// Each frame toggles a pooled tree on or off, moves it between two parents, and flips one
// component, the way spawners and knock-outs do.
class Churn : public Component {
 public:
  Churn(SceneObject& pooled, Transform& poolRoot, Transform& track, Component& flipped)
      : pooled_(pooled), poolRoot_(poolRoot), track_(track), flipped_(flipped) {}
  void Update() override {
    const bool out = ++frames_ % 2 == 1;
    pooled_.GetTransform().SetParent(out ? &track_ : &poolRoot_);
    pooled_.SetActive(out);
    flipped_.SetEnabled(frames_ % 3 != 0);
  }

 private:
  SceneObject& pooled_;
  Transform& poolRoot_;
  Transform& track_;
  Component& flipped_;
  int frames_ = 0;
};

TEST(SteadyState, FramesThatActivateDisableAndReparentDoNotAllocate) {
  Counts counts;
  World world;
  SceneObject& poolRoot = world.CreateObject("Pool");
  SceneObject& track = world.CreateObject("Track");
  SceneObject& pooled = world.CreateObject("Racer", &poolRoot.GetTransform());
  SceneObject& body = world.CreateObject("Body", &pooled.GetTransform());
  SceneObject& label = world.CreateObject("Label", &body.GetTransform());
  for (SceneObject* o : {&pooled, &body, &label}) o->AddComponent<Counting>(counts);
  Component& flipped = track.AddComponent<Counting>(counts);
  world.CreateObject("Driver").AddComponent<Churn>(pooled, poolRoot.GetTransform(), track.GetTransform(), flipped);

  world.Run(12, 1.0f / 60.0f);  // lets every buffer reach its working size
  const Counts before = counts;
  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    world.Run(120, 1.0f / 60.0f);
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  EXPECT_GE(counts.enabled - before.enabled, 3 * 60) << "the pooled tree was really switched on";
  EXPECT_GE(counts.disabled - before.disabled, 3 * 60);
  EXPECT_GT(counts.updates, before.updates);
}

// A hazard that has run its course goes: destroying a tree costs the heap nothing once a tree
// of its size has been destroyed before (its memory is given back, none is taken).
TEST(SteadyState, DestroyingATreeAllocatesNothing) {
  Counts counts;
  World world;
  SceneObject& track = world.CreateObject("Track");
  const auto makeLog = [&] {
    SceneObject& log = world.CreateObject("Log", &track.GetTransform());
    SceneObject& zone = world.CreateObject("Zone", &log.GetTransform());
    world.CreateObject("Model", &log.GetTransform());
    zone.AddComponent<Counting>(counts);
    return &log;
  };
  world.Destroy(*makeLog());
  world.Run(1, 1.0f / 60.0f);
  std::vector<SceneObject*> logs;
  for (int i = 0; i < 8; ++i) logs.push_back(makeLog());
  const Counts before = counts;

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (SceneObject* log : logs) {
      world.Destroy(*log);
      world.Run(1, 1.0f / 60.0f);
    }
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(counts.disabled - before.disabled, 8) << "every log went, its zone disabled first";
  EXPECT_EQ(track.GetTransform().Children().size(), 0u);
}

}  // namespace
}  // namespace engine
