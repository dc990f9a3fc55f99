// Once models are playing, frames of animation cost no heap allocation: advancing, events,
// transitions, triggers and jumps included.
#include <gtest/gtest.h>

#include "tests/engine/animation/animation_test_world.h"
#include "tests/support/heap_counter.h"

namespace engine::animation_test {
namespace {

// Drives a model and a ClipAnimation through the same frame function for 40 uncounted frames and
// then 200 counted ones.
TEST_F(AnimationTest, PlayingFramesAllocateNothing) {
  Model(R"("parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Happy", "type": "bool"}],
      "states": [
        {"name": "Idle", "length": 1, "loop": true,
         "tracks": [{"target": "Body", "scaleY": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.9}, {"time": 1, "value": 1}]},
                    {"target": "Label", "colorA": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}],
         "events": [{"time": 0, "method": "Hit"}, {"time": 0.5, "method": "Hit"}]},
        {"name": "Jump", "length": 0.5,
         "tracks": [{"target": "Body", "positionY": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}, {"time": 0.5, "value": 0}]}],
         "events": [{"time": 0.5, "method": "Hit"}]},
        {"name": "Cheer", "length": 0.75, "loop": true}],
      "transitions": [{"anyState": true, "to": "Jump", "condition": "Jump"},
                      {"from": "Jump", "to": "Idle", "atEnd": true},
                      {"from": "Idle", "to": "Cheer", "condition": "Happy"},
                      {"from": "Cheer", "to": "Idle", "condition": "Happy", "value": false}])");
  // A second object loops a clip with an event, so that ClipAnimation's work falls within the
  // count too.
  content.Write("templates/marker.json", R"({"root": {"name": "Marker", "components": [
      {"type": "ClipAnimation", "fields": {"clips": [{"name": "Pulse", "length": 0.75, "loop": true,
        "tracks": [{"scaleX": [{"time": 0, "value": 1}, {"time": 0.75, "value": 2}]}],
        "events": [{"time": 0.5, "method": "Hit"}]}]}},
      {"type": "Listener"}]}})");
  content.Instantiate("templates/marker");
  // The periods 7, 11 and 13 share no factor, so trigger, bool and jump meet in changing
  // combinations. Happy flips every 11 frames: true at 0, false at 11, true at 22.
  auto frame = [&](int i) {
    if (i % 7 == 0) animator->SetTrigger("Jump");
    if (i % 11 == 0) animator->SetBool("Happy", (i / 11) % 2 == 0);
    if (i % 13 == 0) animator->Play("Idle", 0, 0.5f);
    world.Tick(kStep);
  };
  // Allocations made here do not count. By frame 39 the trigger has been set six times, Happy has
  // gone each way twice and the jump has run four times.
  for (int i = 0; i < 40; ++i) frame(i);
  const int hitsBefore = listener->hits;

  long allocations = 0;
  {
    // The scope holds only the loop, and the count is copied out before it ends, so what the
    // checks below allocate stays out of it.
    const hoptest::AllocationCounter counter;
    for (int i = 40; i < 240; ++i) frame(i);
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  // Zero allocations would prove little if nothing had played.
  EXPECT_GT(listener->hits, hitsBefore) << "events went on firing";
}

}  // namespace
}  // namespace engine::animation_test
