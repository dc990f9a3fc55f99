// The headless platform: no window, no sound device. It drives a world with a virtual clock
// of fixed steps, so runs are deterministic and as fast as the machine allows.
#pragma once

#include "engine/core/world.h"

namespace platform {

class NullPlatform {
 public:
  explicit NullPlatform(engine::World& world, float step = 1.0f / 60.0f) : world_(world), step_(step) {}
  float Step() const { return step_; }
  // One frame of the virtual clock.
  void Frame();
  // Frames until `seconds` of virtual time have passed.
  void RunFor(double seconds);

 private:
  engine::World& world_;
  float step_;
};

}  // namespace platform
