// The headless platform: no window, no sound device. It drives a world with a virtual clock
// of fixed steps, so runs are deterministic and as fast as the machine allows.
#pragma once

#include "engine/core/world.h"
#include "platform/null/null_audio_output.h"

namespace platform {

class NullPlatform {
 public:
  explicit NullPlatform(engine::World& world, float step = 1.0f / 60.0f);
  ~NullPlatform();
  NullPlatform(const NullPlatform&) = delete;
  NullPlatform& operator=(const NullPlatform&) = delete;
  float Step() const { return step_; }
  // One frame of the virtual clock.
  void Frame();
  // Frames until `seconds` of virtual time have passed.
  void RunFor(double seconds);
  // What the world's sources would be heard at.
  const NullAudioOutput& Audio() const { return audio_; }

 private:
  engine::World& world_;
  float step_;
  NullAudioOutput audio_;
};

}  // namespace platform
