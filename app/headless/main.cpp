// Headless entry point; the demo scene is filled in with the engine's first features.
#include <cstdio>

#include "engine/core/world.h"
#include "platform/null/null_platform.h"

int main() {
  engine::World world;
  platform::NullPlatform platform(world);
  platform.RunFor(1.0);
  std::printf("ran %llu frames\n", static_cast<unsigned long long>(world.Time().FrameCount()));
  return 0;
}
