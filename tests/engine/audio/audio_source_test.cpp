/*
 * Plays sources against an output that makes no sound but records its voices, and moves time by
 * hand. A test makes a source through the fixture, calls Play, then ticks the audio system; it
 * compares what the source reports with the voices the output holds and the warnings logged. Time
 * passes only through those ticks, so ends, wraps and volume changes fall on known frames. The
 * later tests run several sources at once to check that each keeps its own voice, volume and end.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "platform/null/null_audio_output.h"

namespace engine {
namespace {

// Five of these steps play a half-second clip to its end.
constexpr float kStep = 0.1f;

// A silent mono clip of `seconds` at 100 Hz.
std::unique_ptr<AudioClip> Clip(const char* name, double seconds) {
  // One sample per hundredth of a second: 0.5 s gives 50 samples.
  return std::make_unique<AudioClip>(name, 1, 100, std::vector<int16_t>(static_cast<size_t>(seconds * 100), 0));
}

// Holds one world with its audio system joined to the null output, a mixer of three groups and two
// clips of the same length.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Log().AddSink(log);
    Audio().SetOutput(&output);
  }

  AudioSystem& Audio() { return AudioSystem::Of(world); }

  // Makes a new object on each call, so one test can have several sources. The world owns the
  // source; the caller gets a reference that ends with the object.
  AudioSource& Source(AudioClip* clip, AudioMixerGroup* group = nullptr, Transform* parent = nullptr) {
    AudioSource& s = world.CreateObject("speaker", parent).AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetOutputGroup(group);
    return s;
  }

  // Ticks the audio system alone, not the world, so nothing but sound moves on between two checks.
  void Frames(int count, float step = kStep) {
    for (int i = 0; i < count; ++i) Audio().Tick(step);
  }

  // Declared before the world, so they outlive every source.
  platform::NullAudioOutput output;
  AudioMixer mixer{{{{"Master", ""}, {"Music", "Master"}, {"Sounds", "Master"}},
                    {{"MasterVolume", "Master"}, {"MusicVolume", "Music"}, {"SoundsVolume", "Sounds"}}}};
  std::unique_ptr<AudioClip> halfSecond = Clip("half", 0.5);
  std::unique_ptr<AudioClip> other = Clip("other", 0.5);
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  World world;
};

TEST_F(AudioSourceTest, ANonLoopingSourceStopsWhenItsClipHasPlayed) {
  AudioSource& source = Source(halfSecond.get());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  ASSERT_NE(output.PlayingVoiceOf(*halfSecond), nullptr);

  Frames(4);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.4, 1e-6);

  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  // A source that has ended reports 0, not the 0.5 s it reached.
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_EQ(output.PlayingCount(), 0);
  // The voice's entry stays in the output's list; its null clip shows that it was released.
  EXPECT_EQ(output.Voices()[0].clip, nullptr) << "the ended voice was not released";
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, FrameStepsThatAddUpToTheLengthEndTheClip) {
  struct Case {
    double seconds;
    float step;
    int frames;
  };
  // 0.35f is a little under 0.35, 0.1f and 1/60f a little over their values.
  const Case cases[] = {{0.7, 0.35f, 2}, {0.5, 0.1f, 5}, {0.3, 1.0f / 60.0f, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    auto clip = Clip("timed", c.seconds);
    AudioSource& source = Source(clip.get());
    source.Play();
    // One frame before the end the source must still play, so a tolerance that covers the rounding
    // cannot be as wide as a frame.
    Frames(c.frames - 1, c.step);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1, c.step);
    EXPECT_FALSE(source.IsPlaying());
    // The clip lives only for this pass of the loop, so its source goes first.
    world.DestroyImmediate(source.Object());
  }
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndKeepsPlaying) {
  AudioSource& source = Source(halfSecond.get());
  source.SetLoop(true);
  source.Play();
  // Seven steps reach 0.7 s, which wraps to 0.7 - 0.5 = 0.2.
  Frames(7);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2, 1e-6);
  // One long frame passes the end twice: 0.2 + 1.25 = 1.45, less two lengths of 0.5 leaves 0.45.
  // Taking off a single length would leave 0.95.
  Frames(1, 1.25f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.45, 1e-6);
  EXPECT_EQ(output.Voices().size(), 1u) << "a wrap started a new voice";
}

TEST_F(AudioSourceTest, ALoopTurnedOffEndsAtTheEndOfItsPass) {
  AudioSource& source = Source(halfSecond.get());
  source.SetLoop(true);
  source.Play();
  Frames(7);
  // The source is 0.2 s into its second pass. Two more frames bring it to 0.4, and the third
  // reaches the end at 0.5.
  source.SetLoop(false);
  Frames(2);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAtOnceAndForGood) {
  AudioSource& source = Source(halfSecond.get());
  source.SetLoop(true);
  source.Play();
  Frames(2);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_EQ(output.PlayingCount(), 0);
  Frames(10);
  EXPECT_FALSE(source.IsPlaying());
  // Stopping a stopped source must not lower the playing count a second time.
  source.Stop();
  EXPECT_EQ(Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsASoundThatPlays) {
  AudioSource& source = Source(halfSecond.get());
  source.Play();
  Frames(3);
  source.Play();
  EXPECT_EQ(source.Time(), 0.0);
  // The first start would have ended two frames after the restart, at 0.5 s. Counted from the
  // restart, four frames reach only 0.4.
  Frames(4);
  EXPECT_TRUE(source.IsPlaying()) << "the first start's end was kept";
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output.Voices().size(), 1u);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
  struct Case {
    const char* what;
    void (*act)(World&, AudioSource&, SceneObject& parent);
  };
  const Case cases[] = {
      {"source disabled", [](World&, AudioSource& s, SceneObject&) { s.SetEnabled(false); }},
      {"object deactivated", [](World&, AudioSource& s, SceneObject&) { s.Object().SetActive(false); }},
      {"parent deactivated", [](World&, AudioSource&, SceneObject& p) { p.SetActive(false); }},
      {"object destroyed", [](World& w, AudioSource& s, SceneObject&) { w.DestroyImmediate(s.Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& parent = world.CreateObject("parent");
    AudioSource& source = Source(halfSecond.get(), nullptr, &parent.GetTransform());
    source.SetLoop(true);
    source.Play();
    Frames(1);
    c.act(world, source, parent);
    // Checked before the next tick: the sound must stop within the call itself, not a frame later.
    EXPECT_EQ(output.PlayingCount(), 0);
    EXPECT_EQ(Audio().PlayingCount(), 0);
    // A tick after the change must also cope with a source that was destroyed while playing.
    Frames(1);
    world.DestroyImmediate(parent);
  }
}

TEST_F(AudioSourceTest, ADisabledSourceOrOneWithoutAClipPlaysNothing) {
  AudioSource& disabled = Source(halfSecond.get());
  disabled.SetEnabled(false);
  disabled.Play();
  EXPECT_FALSE(disabled.IsPlaying());
  EXPECT_TRUE(log->Contains("disabled or on an inactive object cannot play"));

  AudioSource& noClip = Source(nullptr);
  noClip.Play();
  EXPECT_FALSE(noClip.IsPlaying());
  EXPECT_TRUE(log->Contains("no clip cannot play"));

  auto doomed = Clip("doomed", 0.5);
  AudioSource& lostClip = Source(doomed.get());
  // The clip dies while the source is still set to it; Play must notice this and refuse instead of
  // using the dead clip.
  doomed.reset();
  lostClip.Play();
  EXPECT_FALSE(lostClip.IsPlaying());
  // One warning for each of the three refused plays.
  EXPECT_EQ(log->Count(LogLevel::Warning), 3);
  EXPECT_EQ(output.Voices().size(), 0u);
}

TEST_F(AudioSourceTest, WithoutAnOutputNothingPlays) {
  AudioSource& source = Source(halfSecond.get());
  source.SetLoop(true);
  source.Play();
  // Taking the output away stops its voices at once, while the output itself still exists.
  Audio().SetOutput(nullptr);
  EXPECT_FALSE(source.IsPlaying()) << "a source outlived the output it played on";
  EXPECT_EQ(output.PlayingCount(), 0);
  source.Play();
  Frames(3);
  EXPECT_FALSE(source.IsPlaying());
  // Playing without an output is allowed and silent, unlike playing without a clip, which warns.
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOneThatPlays) {
  AudioSource& source = Source(halfSecond.get());
  source.Play();
  source.SetClip(halfSecond.get());
  EXPECT_TRUE(source.IsPlaying()) << "setting the same clip again stopped it";
  // A different clip stops the old sound but does not start the new one; that takes another Play.
  source.SetClip(other.get());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, TheOutputHearsTheSourceVolumeTimesItsGroupsLevels) {
  struct Case {
    const char* what;
    float volume;
    const char* group;  // nullptr: no output group
    float masterDb;
    float groupDb;
    float heard;
  };
  const Case cases[] = {
      {"no group ignores the mixer", 0.8f, nullptr, -80.0f, -80.0f, 0.8f},
      {"unity levels", 0.5f, "Music", 0.0f, 0.0f, 0.5f},
      {"group at -6 dB", 1.0f, "Music", 0.0f, -6.0206f, 0.5f},
      {"master at -6 dB applies to its children", 0.5f, "Sounds", -6.0206f, 0.0f, 0.25f},
      {"both at -6 dB", 1.0f, "Sounds", -6.0206f, -6.0206f, 0.25f},
      {"group silenced", 1.0f, "Music", 0.0f, -80.0f, 0.0f},
      {"master silenced", 1.0f, "Sounds", -80.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixerGroup* group = c.group ? mixer.FindGroup(c.group) : nullptr;
    mixer.SetFloat("MasterVolume", c.masterDb);
    // The fixture names each parameter after its group, so "Music" gives "MusicVolume". Without a
    // group, the music parameter is still set, to show that it has no effect.
    mixer.SetFloat(c.group ? std::string(c.group) + "Volume" : "MusicVolume", c.groupDb);
    AudioSource& source = Source(halfSecond.get(), group);
    source.SetVolume(c.volume);
    source.SetLoop(true);
    source.Play();
    ASSERT_NE(output.PlayingVoiceOf(*halfSecond), nullptr);
    // Read before any tick: the voice must start at the right volume, or a muted sound would be
    // heard until the first frame.
    EXPECT_NEAR(output.PlayingVoiceOf(*halfSecond)->volume, c.heard, 1e-5f) << "at the start";
    Frames(1);
    EXPECT_NEAR(output.PlayingVoiceOf(*halfSecond)->volume, c.heard, 1e-5f) << "after a frame";
    EXPECT_NEAR(source.HeardVolume(), c.heard, 1e-5f);
    // All cases share one clip and voices are looked up by clip, so this voice must be gone before
    // the next case.
    world.DestroyImmediate(source.Object());
  }
}

TEST_F(AudioSourceTest, AMutedGroupSilencesASoundThatGoesOnPlaying) {
  AudioSource& music = Source(halfSecond.get(), mixer.FindGroup("Music"));
  music.SetLoop(true);
  music.Play();
  mixer.SetFloat("MusicVolume", -80.0f);
  Frames(3);
  EXPECT_TRUE(music.IsPlaying());
  // Silence does not pause the source: its time runs on, so the sound comes back at the place it
  // would have reached.
  EXPECT_NEAR(music.Time(), 0.3, 1e-6);
  EXPECT_EQ(output.PlayingVoiceOf(*halfSecond)->volume, 0.0f);
  mixer.SetFloat("MusicVolume", 0.0f);
  music.SetVolume(0.7f);
  // The tick carries the new levels to the voice, so the volume is read after it.
  Frames(1);
  EXPECT_NEAR(output.PlayingVoiceOf(*halfSecond)->volume, 0.7f, 1e-6f);
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
  AudioSource& source = Source(halfSecond.get());
  const struct {
    float set, kept;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    source.SetVolume(c.set);
    EXPECT_EQ(source.Volume(), c.kept) << c.set;
  }
}

// Sources end in another order than they started, which reshuffles the system's list.
TEST_F(AudioSourceTest, SourcesEndOnTheirOwnFramesAndKeepTheirVolumes) {
  // At 0.1 s a frame these lengths end on frames 3, 7 and 5: the first source goes while the two
  // after it play on.
  std::unique_ptr<AudioClip> clips[] = {Clip("a", 0.3), Clip("b", 0.7), Clip("c", 0.5)};
  const float volumes[] = {0.1f, 0.2f, 0.3f};
  const int endFrame[] = {3, 7, 5};
  AudioSource* sources[3];
  for (int i = 0; i < 3; ++i) {
    sources[i] = &Source(clips[i].get());
    sources[i]->SetVolume(volumes[i]);
    sources[i]->Play();
  }
  // One frame beyond the last end, to see that nothing starts again.
  for (int frame = 1; frame <= 8; ++frame) {
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(clips[i]->Name()) + " at frame " + std::to_string(frame));
      EXPECT_EQ(sources[i]->IsPlaying(), frame < endFrame[i]);
      const platform::NullVoice* voice = output.PlayingVoiceOf(*clips[i]);
      ASSERT_EQ(voice != nullptr, frame < endFrame[i]);
      if (voice) {
        // The volumes differ, so a voice that received another source's volume after a removal
        // shows up here.
        EXPECT_EQ(voice->volume, volumes[i]);
        EXPECT_NEAR(sources[i]->Time(), frame * kStep, 1e-6);
      }
    }
  }
}

// A source moved within the system's list when another ended is still the one its Stop stops.
TEST_F(AudioSourceTest, StopAfterAnotherSoundEndedStopsOnlyItsOwn) {
  auto shortClip = Clip("short", 0.2);
  AudioSource& ending = Source(shortClip.get());
  AudioSource& first = Source(halfSecond.get());
  AudioSource& moved = Source(halfSecond.get());
  ending.Play();
  first.Play();
  moved.Play();
  Frames(2);
  ASSERT_FALSE(ending.IsPlaying());
  // Started after the removal, so it can take the list place that the moved source had before. A
  // Stop that went by that old place would end this sound instead. It has its own clip because
  // voices are looked up by clip.
  AudioSource& late = Source(other.get());
  late.Play();
  moved.Stop();
  EXPECT_FALSE(moved.IsPlaying());
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_NE(output.PlayingVoiceOf(*other), nullptr);
  // The two left are the first source and the late one.
  EXPECT_EQ(output.PlayingCount(), 2);
  Frames(1);
  EXPECT_NEAR(late.Time(), 0.1, 1e-6);
  EXPECT_NEAR(first.Time(), 0.3, 1e-6);
}

}  // namespace
}  // namespace engine
