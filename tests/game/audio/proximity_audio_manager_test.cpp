// Sounds faded by their distance from the camera point along the track (world Z): full volume
// at its depth, linear to silence at the edge of the range (ten units: five lines of two),
// nothing beyond it, and nothing without a proximity manager.
#include "game/audio/proximity_audio_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/scenes/scene_manager.h"
#include "game/audio/audio_object.h"
#include "game/audio/proximity_sound_entry.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

using GameLogic::Audio::ProximityAudioManager;
using GameLogic::Audio::ProximitySoundEntry;

// Every test here starts in the race scene, whose proximity manager and camera point the expected
// distances rest on.
class ProximityTest : public AudioPack {
 protected:
  ProximityTest() { LoadScene(kRaceScene); }
  // Dereferences the instance unchecked, so it may be called only while a scene with a proximity
  // manager is loaded. After a load of kSoundScene the instance is null.
  ProximityAudioManager& Manager() { return *ProximityAudioManager::proximityInstance(world); }
};

struct FactorCase {
  const char* name;
  engine::Vec3 position;
  // Zero and negative differ: at 0 the sound is still played, with a voice at volume 0, while
  // below 0 the play call must return null and start no voice.
  float factor;  // < 0: not played
};
// googletest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

// The camera point stands at z = 10.
const FactorCase kFactors[] = {
    {"AtTheCameraDepth", {0, 0, 10}, 1.0f},
    {"AtTheCameraDepthFarToTheSide", {300, -40, 10}, 1.0f},
    {"HalfTheRangeAhead", {0, 0, 15}, 0.5f},
    {"HalfTheRangeBehind", {0, 0, 5}, 0.5f},
    {"ThreeQuartersOfTheRangeAhead", {0, 0, 17.5f}, 0.25f},
    {"AtTheEdge", {0, 0, 20}, 0.0f},
    {"JustBeyondTheEdgeAhead", {0, 0, 20.5f}, -1.0f},
    {"JustBeyondTheEdgeBehind", {0, 0, -0.5f}, -1.0f},
    {"FarAway", {0, 0, 400}, -1.0f},
};

class ProximityFactorTest : public ProximityTest, public testing::WithParamInterface<FactorCase> {};

// The expected volume is the requested 0.8 times the factor. At z = 17.5 the distance is 7.5 of
// 10, so the factor is 1 - 0.75 = 0.25 and the volume 0.2. The side offset of 300 in the second
// case must not lower it, since only z counts.
TEST_P(ProximityFactorTest, TheVolumeFallsLinearlyToTheEdgeOfTheRange) {
  const FactorCase& c = GetParam();
  // Looping keeps the clip from ending by itself, so a missing voice after the tick can only mean
  // that the sound was refused.
  AudioObject* obj = ProximityAudioManager::PlayInBackgroundWithProximity(world, &Clip("sounds/hit.wav"), c.position,
                                                                          true, 0.8f, -1.0f, false);
  world.Tick(kStep);
  // A refused sound must leave nothing behind: neither an object for the caller nor a voice in the
  // output. The return keeps the checks below from dereferencing null.
  if (c.factor < 0.0f) {
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(platform.Audio().PlayingCount(), 0);
    return;
  }
  ASSERT_NE(obj, nullptr);
  EXPECT_NEAR(obj->AudioSource().Volume(), 0.8f * c.factor, 1e-6f);
  // At the edge this also proves that a voice exists, because HeardVolume reports a failure and
  // returns -1 when none plays the clip.
  EXPECT_NEAR(HeardVolume("sounds/hit.wav"), 0.8f * c.factor, 1e-6f);
  // The position only decides how loud: the sound plays at the manager.
  EXPECT_EQ(obj->GetTransform().Parent(), &Manager().GetTransform());
  const engine::Vec3 at = obj->GetTransform().Position();
  // The object's z is 40 in every played case, whatever c.position holds.
  EXPECT_NEAR(at.z, 40.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ProximityFactorTest, testing::ValuesIn(kFactors),
                         [](const auto& info) { return std::string(info.param.name); });

// The two overloads differ in their arguments: one ends in the music flag, the other takes a group
// right after the position and has no flag. All three sounds sit at the camera depth, so none is
// refused for its distance.
TEST_F(ProximityTest, TheMusicOrEffectsGroupOrAGroupOfItsOwn) {
  AudioObject* music = ProximityAudioManager::PlayInBackgroundWithProximity(
      world, &Clip("sounds/hit.wav"), engine::Vec3(0, 0, 10), false, 1.0f, -1.0f, true);
  AudioObject* effect = ProximityAudioManager::PlayInBackgroundWithProximity(
      world, &Clip("sounds/step.wav"), engine::Vec3(0, 0, 10), false, 1.0f, -1.0f, false);
  AudioObject* own = ProximityAudioManager::PlayInBackgroundWithProximity(
      world, &Clip("sounds/tone.wav"), engine::Vec3(0, 0, 10), &Group("Master"), false, 1.0f, -1.0f);
  ASSERT_TRUE(music && effect && own);
  EXPECT_EQ(music->AudioSource().OutputGroup(), &Group("Music"));
  EXPECT_EQ(effect->AudioSource().OutputGroup(), &Group("Sounds"));
  EXPECT_EQ(own->AudioSource().OutputGroup(), &Group("Master"));
}

// Moving the point from z = 10 to z = 30 turns a sound at z = 10 from full volume into one 20
// units away, which is refused. One at z = 25 is 5 units away and gets 0.5. A position cached at
// load would fail both checks.
TEST_F(ProximityTest, ThePointIsReadAtEveryCall) {
  engine::SceneObject* camera = nullptr;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
    if (root->Name() == "CameraPoint") camera = root;
  ASSERT_NE(camera, nullptr);
  camera->GetTransform().SetPosition(engine::Vec3(0, 3, 30));
  EXPECT_EQ(ProximityAudioManager::PlayInBackgroundWithProximity(world, &Clip("sounds/hit.wav"), engine::Vec3(0, 0, 10),
                                                                 false, 1.0f, -1.0f, false),
            nullptr);
  AudioObject* obj = ProximityAudioManager::PlayInBackgroundWithProximity(world, &Clip("sounds/hit.wav"),
                                                                          engine::Vec3(0, 0, 25), false, 1.0f, -1.0f, false);
  ASSERT_NE(obj, nullptr);
  EXPECT_FLOAT_EQ(obj->AudioSource().Volume(), 0.5f);
}

// The entry's volume and the distance factor multiply: z = 15 is 5 units from the camera point, so
// 0.6 * 0.5 = 0.3.
TEST_F(ProximityTest, AnEntryPlaysItsClipAsIfFromItsPosition) {
  ProximitySoundEntry entry;
  entry.soundClips.emplace_back(&Clip("sounds/step.wav"));
  entry.volume = 0.6f;
  AudioObject* obj = entry.Play(world, engine::Vec3(0, 0, 15));
  ASSERT_NE(obj, nullptr);
  EXPECT_NEAR(obj->AudioSource().Volume(), 0.3f, 1e-6f);
  EXPECT_EQ(obj->AudioSource().OutputGroup(), &Group("Sounds"));
  // Half a second is four steps of kStep, after which the unlooped sound must have ended.
  Run(0.5f);  // the clip's length
  EXPECT_FALSE(Heard("sounds/step.wav"));

  entry.isMusic = true;
  EXPECT_EQ(entry.Play(world, engine::Vec3(0, 0, 10))->AudioSource().OutputGroup(), &Group("Music"));
  // isMusic is still true here, so this shows that an entry's own group wins over the flag.
  entry.mixer = &Group("Master");
  EXPECT_EQ(entry.Play(world, engine::Vec3(0, 0, 10))->AudioSource().OutputGroup(), &Group("Master"));
  // 11 units from the camera point, so the range refuses the entry although its clip and group are
  // set.
  EXPECT_EQ(entry.Play(world, engine::Vec3(0, 0, 21)), nullptr);
  // In range but without clips: the result is null as well, so callers must check it for either
  // reason.
  const ProximitySoundEntry empty;
  EXPECT_EQ(empty.Play(world, engine::Vec3(0, 0, 10)), nullptr);
}

// This load replaces the race scene from the fixture's constructor, and the proximity instance
// must go with it. Both ways to play a ranged sound, through an entry and through the static call,
// then return null instead of falling back to the plain manager.
TEST_F(ProximityTest, WithOnlyAPlainManagerRangedSoundsPlayNothing) {
  LoadScene(kSoundScene);
  ASSERT_NE(AudioManager::instance(world), nullptr);
  EXPECT_EQ(ProximityAudioManager::proximityInstance(world), nullptr);
  // Its Play with a position hides the base class's Play, which is why the last check names
  // SoundEntry explicitly.
  ProximitySoundEntry entry;
  entry.soundClips.emplace_back(&Clip("sounds/step.wav"));
  EXPECT_EQ(entry.Play(world, engine::Vec3(0, 0, 10)), nullptr);
  EXPECT_EQ(ProximityAudioManager::PlayInBackgroundWithProximity(world, &Clip("sounds/hit.wav"), engine::Vec3(0, 0, 10),
                                                                 &Group("Sounds"), false, 1.0f, -1.0f),
            nullptr);
  world.Tick(kStep);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
  // The plain manager still plays unranged sounds.
  EXPECT_NE(entry.SoundEntry::Play(world), nullptr);
}

}  // namespace
}  // namespace Pelk::Audio::test
