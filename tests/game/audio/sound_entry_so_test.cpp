// A sound held in a data asset: playing it again stops the sound before at once, stopping it
// (at once or with a fade) reaches only the sound it started, never another sound that its
// pooled object carries by then.
#include "game/audio/sound_entry_so.h"

#include <gtest/gtest.h>

#include "game/audio/audio_manager.h"
#include "game/audio/audio_object.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

using GameLogic::Data::SoundEntrySO;

class SoundEntrySOTest : public AudioPack {
 protected:
  SoundEntrySOTest() { LoadScene(kSoundScene); }
  int PlayingVoicesOf(const char* clip) {
    int count = 0;
    for (const platform::NullVoice& voice : platform.Audio().Voices()) count += voice.playing && voice.clip == &Clip(clip);
    return count;
  }
};

TEST_F(SoundEntrySOTest, PlayingAgainStopsTheFirstSoundAtOnce) {
  SoundEntrySO& loop = Asset<SoundEntrySO>("data/engine_loop");
  loop.Play();
  AudioObject* first = loop._current.Lock();
  ASSERT_NE(first, nullptr);
  world.Tick(kStep);
  loop.Play();
  EXPECT_EQ(PlayingVoicesOf("sounds/step.wav"), 1);
  EXPECT_NE(loop._current.Lock(), nullptr);
  world.Tick(kStep);
  EXPECT_EQ(PlayingVoicesOf("sounds/step.wav"), 1);
}

TEST_F(SoundEntrySOTest, StopAndAFadedStopEndTheHeldSound) {
  SoundEntrySO& loop = Asset<SoundEntrySO>("data/engine_loop");
  loop.Play();
  world.Tick(kStep);
  loop.Stop();
  EXPECT_FALSE(Heard("sounds/step.wav"));
  EXPECT_TRUE(loop._current.IsMissing());

  loop.Play();
  world.Tick(kStep);
  loop.Stop(0.25f);
  EXPECT_TRUE(loop._current.IsMissing());
  world.Tick(kStep);
  EXPECT_LT(HeardVolume("sounds/step.wav"), 1.0f);
  world.Tick(kStep);
  EXPECT_FALSE(Heard("sounds/step.wav"));
}

TEST_F(SoundEntrySOTest, AStopAfterTheSoundEndedLeavesTheNextSoundOnItsObjectAlone) {
  SoundEntrySO& hit = Asset<SoundEntrySO>("data/hit");
  hit.Play();
  AudioObject* object = hit._current.Lock();
  ASSERT_NE(object, nullptr);
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/hit.wav"), 0.5f);
  Run(0.5f);  // the one-shot is over; its object goes back and carries the next sound
  AudioObject* other = AudioManager::PlayInBackground(world, &Clip("sounds/lobby.wav"), true, 1.0f, -1.0f, true);
  ASSERT_EQ(other, object);
  hit.Stop();
  hit.Stop(0.25f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/lobby.wav"), 1.0f);
}

}  // namespace
}  // namespace Pelk::Audio::test
