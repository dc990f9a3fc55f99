// A hold on one play of an audio object: it reads as none once that play is over, so a stop
// through it never reaches another sound the pooled object carries by then.
#include "game/audio/audio_object_handle.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

class AudioObjectHandleTest : public AudioPack {
 protected:
  AudioObjectHandleTest() { LoadScene(kSoundScene); }
};

TEST_F(AudioObjectHandleTest, HoldsItsPlayUntilTheObjectGoesBack) {
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, false);
  const AudioObjectHandle hold(obj);
  EXPECT_EQ(hold.Lock(), obj);
  Run(0.25f);
  EXPECT_EQ(hold.Lock(), obj);
  Run(0.25f);  // the 0.3 s clip is over and its object idle
  EXPECT_TRUE(hold.IsMissing());

  // Handed to another sound, the object is still none to the old hold.
  AudioObject* reused = AudioManager::PlayInBackground(world, &Clip("sounds/tone.ogg"), true, 1.0f, -1.0f, false);
  ASSERT_EQ(reused, obj);
  EXPECT_TRUE(hold.IsMissing());
  EXPECT_EQ(AudioObjectHandle(reused).Lock(), reused);
}

TEST_F(AudioObjectHandleTest, IsNoneOnceThePoolSceneIsGone) {
  const AudioObjectHandle hold(AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 1.0f, -1.0f, false));
  ASSERT_FALSE(hold.IsMissing());
  LoadScene(kSoundScene);  // the load unloads the pool scene with its objects
  EXPECT_TRUE(hold.IsMissing());
}

TEST_F(AudioObjectHandleTest, NothingHeldIsNone) {
  EXPECT_TRUE(AudioObjectHandle().IsMissing());
  EXPECT_TRUE(AudioObjectHandle(nullptr).IsMissing());
}

}  // namespace
}  // namespace Pelk::Audio::test
