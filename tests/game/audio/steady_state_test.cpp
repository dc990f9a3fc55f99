// Once the pool holds enough idle audio objects, sounds reuse them: a play instantiates
// nothing and allocates nothing (its timed return reuses the memory of an ended routine), and
// the frames while sounds play and fade allocate nothing.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_object.h"
#include "game/audio/sound_entry.h"
#include "tests/game/audio/audio_pack.h"
#include "tests/support/heap_counter.h"

namespace Pelk::Audio::test {
namespace {

TEST_F(AudioPack, WarmSoundsCostNothingAPlayOrAFrame) {
  LoadScene(kSoundScene);
  SoundEntry hit;
  hit.soundClips = {&Clip("sounds/hit.wav"), &Clip("sounds/step.wav")};
  engine::AudioClip& music = Clip("sounds/lobby.wav");
  // A round of play: music fading out under a burst of one-shots that end by themselves.
  auto round = [&] {
    AudioObject* loop = AudioManager::PlayInBackground(world, &music, true, 1.0f, -1.0f, true);
    for (int i = 0; i < 4; ++i) hit.Play(world);
    world.Tick(kStep);
    loop->Stop(0.25f);
    Run(0.75f);
  };
  round();
  round();
  const size_t objects = world.AllObjects().size();

  constexpr int kRounds = 5;
  long perRound = 0;
  long frames = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int i = 0; i < kRounds; ++i) round();
    perRound = counter.Count() / kRounds;
  }
  {
    AudioManager::PlayInBackground(world, &music, true, 1.0f, -1.0f, true);
    world.Tick(kStep);
    const hoptest::AllocationCounter counter;
    Run(2.0f);
    frames = counter.Count();
  }
  // The four timed returns and the fade's routine reuse the memory of the last round's, and the
  // fade's tween its storage.
  EXPECT_EQ(perRound, 0);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(world.AllObjects().size(), objects);
}

}  // namespace
}  // namespace Pelk::Audio::test
