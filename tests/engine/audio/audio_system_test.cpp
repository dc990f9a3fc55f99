#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "platform/null/null_audio_output.h"
#include "tests/support/heap_counter.h"

namespace engine {
namespace {

TEST(AudioSystemTest, EachWorldHasItsOwnAudio) {
  World a, b;
  EXPECT_NE(&AudioSystem::Of(a), &AudioSystem::Of(b));
  EXPECT_EQ(&AudioSystem::Of(a), &AudioSystem::Of(a));
  EXPECT_EQ(AudioSystem::Of(a).Output(), nullptr);
}

// Pooled sounds played over and over, as the game does: once the lists have grown to the most
// sounds at a time, frames, plays, stops and ends allocate nothing.
TEST(AudioSystemTest, SteadyPlayingAllocatesNothing) {
  platform::NullAudioOutput output;
  AudioMixer mixer({{{"Master", ""}, {"Sounds", "Master"}}, {{"SoundsVolume", "Sounds"}}});
  AudioClip shortClip("short", 1, 100, std::vector<int16_t>(20, 0));
  AudioClip loopClip("loop", 2, 100, std::vector<int16_t>(2 * 30, 0));
  World world;
  AudioSystem& audio = AudioSystem::Of(world);
  audio.SetOutput(&output);

  std::vector<AudioSource*> pool;
  for (int i = 0; i < 4; ++i) {
    AudioSource& s = world.CreateObject("pooled").AddComponent<AudioSource>();
    s.SetOutputGroup(mixer.FindGroup("Sounds"));
    pool.push_back(&s);
  }
  auto frames = [&](int count) {
    for (int f = 0; f < count; ++f) {
      AudioSource& s = *pool[static_cast<size_t>(f) % pool.size()];
      if (f % 7 == 0) s.Stop();
      if (!s.IsPlaying()) {
        s.SetClip(f % 3 == 0 ? &loopClip : &shortClip);
        s.SetLoop(f % 3 == 0);
        s.Play();
      }
      mixer.SetFloat("SoundsVolume", f % 2 ? -6.0f : 0.0f);
      audio.Tick(0.05f);
    }
  };
  frames(100);
  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    frames(400);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(output.PlayingCount(), 0) << "nothing played, so nothing was measured";
}

}  // namespace
}  // namespace engine
