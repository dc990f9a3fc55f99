// Stopping a pooled sound: at once, cancelling its timed return, or with a fade that ends in
// the return; a fade never reaches the next sound the object carries.
#include "game/audio/audio_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/pooling/object_pool.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

bool InUse(AudioObject& obj) {
  Pooling::ObjectPool* pool = obj.ObjectPool();
  if (!pool || !obj.Object().ActiveSelf()) return false;
  for (const auto& h : pool->inUse)
    if (h.Lock() == &obj) return true;
  return false;
}

class AudioObjectTest : public AudioPack {
 protected:
  AudioObjectTest() { LoadScene(kSoundScene); }
  AudioObject& PlayLoop(const char* clip, float volume) {
    AudioObject* obj = AudioManager::PlayInBackground(world, &Clip(clip), true, volume, -1.0f, false);
    if (!obj) throw std::runtime_error("nothing plays");
    return *obj;
  }
};

TEST_F(AudioObjectTest, StopReturnsAtOnceAndTheTimedReturnNeverFiresLater) {
  AudioObject* first = AudioManager::PlayInBackground(world, &Clip("sounds/two_seconds.wav"), false, 1.0f, -1.0f, false);
  ASSERT_NE(first, nullptr);
  Run(0.5f);
  first->Stop();
  EXPECT_FALSE(InUse(*first));
  world.Tick(kStep);
  EXPECT_FALSE(Heard("sounds/two_seconds.wav"));

  // The idle object carries the next sound; the first sound's return was due at 2 s.
  AudioObject& next = PlayLoop("sounds/tone.wav", 1.0f);
  ASSERT_EQ(&next, first);
  Run(3.0f);
  EXPECT_TRUE(InUse(next));
  EXPECT_TRUE(Heard("sounds/tone.wav"));
}

TEST_F(AudioObjectTest, StopWithATimeFadesToSilenceAndReturnsThen) {
  AudioObject& obj = PlayLoop("sounds/tone.wav", 0.8f);
  world.Tick(kStep);
  ASSERT_FLOAT_EQ(HeardVolume("sounds/tone.wav"), 0.8f);
  obj.Stop(0.5f);
  std::vector<float> heard;
  for (int frame = 1; frame < 4; ++frame) {
    world.Tick(kStep);
    EXPECT_TRUE(InUse(obj)) << frame;
    heard.push_back(HeardVolume("sounds/tone.wav"));
  }
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(heard[i], i == 0 ? 0.8f : heard[i - 1]);
    EXPECT_GT(heard[i], 0.0f);
  }
  world.Tick(kStep);  // half a second after the stop
  EXPECT_FALSE(InUse(obj));
  EXPECT_FALSE(Heard("sounds/tone.wav"));
}

TEST_F(AudioObjectTest, AFadeCutShortByTheReturnDoesNotReachTheNextSound) {
  // A timed return at 0.25 s comes before the end of a 1 s fade.
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 0.8f, 0.25f, false);
  ASSERT_NE(obj, nullptr);
  obj->Stop(1.0f);
  Run(0.25f);
  ASSERT_FALSE(InUse(*obj));

  AudioObject& next = PlayLoop("sounds/tone.ogg", 0.9f);
  ASSERT_EQ(&next, obj);
  Run(1.5f);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/tone.ogg"), 0.9f);
  EXPECT_FLOAT_EQ(next.AudioSource().Volume(), 0.9f);
}

TEST_F(AudioObjectTest, AnObjectWithoutASourceSaysSoWhenUsed) {
  AudioObject& bare = world.CreateObject("Bare").AddComponent<AudioObject>();
  try {
    bare.AudioSource();
    ADD_FAILURE() << "no error";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "AudioObject on 'Bare': no AudioSource on its object");
  }
}

}  // namespace
}  // namespace Pelk::Audio::test
