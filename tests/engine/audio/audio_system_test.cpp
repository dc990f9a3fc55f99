#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "platform/null/null_audio_output.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/ogg_page_builder.h"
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

// An output that plays samples: it asks the clip for them when a voice starts, as a device does.
class SamplingOutput final : public AudioOutput {
 public:
  Voice StartVoice(const AudioClip& clip, bool, float) override {
    clip.Int16Samples();
    return started_++;
  }
  void StopVoice(Voice) override {}
  void SetVoiceVolume(Voice, float) override {}
  void SetVoiceLoop(Voice, bool) override {}
  VoiceState State(Voice) const override { return {true, 0.0}; }
  void Advance(float) override {}
  int Started() const { return started_; }

 private:
  int started_ = 0;
};

// A clip whose audio proves corrupt when the output decodes it: the source stays stopped, the
// error names the file, and the game goes on; a good clip still plays.
TEST(AudioSystemTest, AClipTheOutputFindsCorruptLeavesItsSourceStoppedWithAnError) {
  SamplingOutput output;
  World world;
  auto sink = std::make_shared<MemoryLogSink>();
  world.Log().AddSink(sink);
  AudioSystem::Of(world).SetOutput(&output);
  const auto corrupt = AudioClip::FromMemory(
      "tone", "sounds/tone.ogg", testing::WithLength(testing::AudioFixtureBytes("tone_stereo.ogg"), 40000));
  const auto good = AudioClip::FromMemory("tone", "sounds/good.ogg", testing::AudioFixtureBytes("tone_mono.ogg"));
  AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(corrupt.get());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(AudioSystem::Of(world).PlayingCount(), 0);
  ASSERT_EQ(sink->Count(LogLevel::Error), 1);
  EXPECT_EQ(sink->entries.back().text.rfind("sounds/tone.ogg: corrupt: ", 0), 0u) << sink->entries.back().text;
  source.SetClip(good.get());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(output.Started(), 1);
}

}  // namespace
}  // namespace engine
