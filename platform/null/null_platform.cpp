/*
 * Lends its audio output to the world's audio system until destruction, so the world must outlive
 * it, and ticks the world in fixed steps.
 */
#include "platform/null/null_platform.h"

#include "engine/audio/audio_system.h"

namespace platform {

NullPlatform::NullPlatform(engine::World& world, float step) : world_(world), step_(step) {
  engine::AudioSystem::Of(world_).SetOutput(&audio_);
}

NullPlatform::~NullPlatform() { engine::AudioSystem::Of(world_).SetOutput(nullptr); }

void NullPlatform::Frame() { world_.Tick(step_); }

void NullPlatform::RunFor(double seconds) { world_.RunFor(seconds, step_); }

}  // namespace platform
