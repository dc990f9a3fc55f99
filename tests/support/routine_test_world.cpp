/*
 * Builds the type registry of the routine tests and the coroutines they run, which log the frame
 * number of each step into a vector owned by the caller.
 */
#include "tests/support/routine_test_world.h"

#include "engine/content/type_builder.h"
#include "engine/time/time.h"

namespace engine::routine_test {

TypeRegistry TestTypes() {
  TypeRegistry types;
  types.Add<TestHost>("TestHost", "Tests")
      .Method("Ping", &TestHost::Ping)
      .Method("Pong", &TestHost::Pong)
      .Method("Fail", &TestHost::Fail)
      .Method("Say", &TestHost::Say);
  return types;
}

Routine Stepper(World& world, std::vector<uint64_t>& frames, Wait wait, float seconds, int waits) {
  for (int i = 0;; ++i) {
    frames.push_back(world.Time().FrameCount());
    // Checked after recording, so two waits give three recorded frames and zero waits give one.
    if (i == waits) break;
    switch (wait) {
      case Wait::Frame: co_await WaitFrame(); break;
      case Wait::GameSeconds: co_await WaitSeconds(seconds); break;
      case Wait::RealSeconds: co_await WaitRealSeconds(seconds); break;
    }
  }
}

// Never finishes by itself, and holds references, so `world` and `frames` must outlive it.
Routine Forever(World& world, std::vector<uint64_t>& frames) {
  for (;;) {
    frames.push_back(world.Time().FrameCount());
    co_await WaitFrame();
  }
}

}  // namespace engine::routine_test
