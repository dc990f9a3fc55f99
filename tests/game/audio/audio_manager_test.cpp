// The sound manager: lifetimes of pooled audio objects, where sounds are spawned and which
// group they are heard through, missing clips, the manager's absence, reuse of idle objects,
// and letting go of the pool when the manager is disabled.
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/audio/audio_object.h"
#include "game/pooling/object_pool.h"
#include "game/pooling/poolable_object.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

// Idle means inactive and also listed in the pool. Being inactive alone is not enough, since a
// disabled manager empties the pool's lists and an object it let go of must not count.
bool IsIdle(AudioObject& obj) {
  Pooling::ObjectPool* pool = obj.ObjectPool();
  if (!pool || obj.Object().ActiveSelf()) return false;
  for (const auto& h : pool->objects)
    if (h.Lock() == &obj) return true;
  return false;
}

// Counts playing and idle objects alike, so a test can tell a reused object from a newly made one.
int AudioObjects(engine::World& world) {
  int count = 0;
  for (engine::Component* c : world.AllComponents()) count += dynamic_cast<AudioObject*>(c) != nullptr;
  return count;
}

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class AudioManagerTest : public AudioPack {
 protected:
  AudioManagerTest() { LoadScene(kSoundScene); }
  // Looked up on each call, so it follows a change of instance. It dereferences the result, so it
  // may be used only while a manager exists.
  AudioManager& Manager() { return *AudioManager::instance(world); }
};

struct LifetimeCase {
  const char* name;
  const char* clip;
  bool loop;
  float duration;
  float returnsAfter;  // seconds of game time; 0: still playing ten seconds later
};
// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

// A positive duration wins over the clip's length both ways: the two-second clip is cut at 1 s,
// and the short tone keeps its object for 1.5 s. Zero or less means no duration, so a single play
// lasts as long as its clip and a loop has no end of its own.
const LifetimeCase kLifetimes[] = {
    {"OnceLastsTheClipsLength", "sounds/two_seconds.wav", false, -1.0f, 2.0f},
    {"OnceWithNoDurationLastsTheClipsLength", "sounds/two_seconds.wav", false, 0.0f, 2.0f},
    {"OnceIsCutByItsDuration", "sounds/two_seconds.wav", false, 1.0f, 1.0f},
    {"OnceOutlivesItsClipForALongerDuration", "sounds/tone.wav", false, 1.5f, 1.5f},
    {"LoopLastsItsDuration", "sounds/tone.wav", true, 5.0f, 5.0f},
    {"LoopWithoutDurationPlaysUntilStopped", "sounds/tone.wav", true, -1.0f, 0.0f},
};

class AudioLifetimeTest : public AudioManagerTest, public testing::WithParamInterface<LifetimeCase> {};

TEST_P(AudioLifetimeTest, TheObjectGoesBackToItsPoolWhenTheSoundIsOver) {
  const LifetimeCase& c = GetParam();
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip(c.clip), c.loop, 1.0f, c.duration, false);
  ASSERT_NE(obj, nullptr);
  if (c.returnsAfter == 0.0f) {
    Run(10.0f);
    EXPECT_FALSE(IsIdle(*obj));
    EXPECT_TRUE(Heard(c.clip));
    return;
  }
  // Together with the single step below this pins the return to one frame: for a lifetime of 2 s
  // the object is still out at 2 s less a step and idle at 2 s.
  Run(c.returnsAfter - kStep);
  EXPECT_FALSE(IsIdle(*obj));
  // A clip shorter than the lifetime has ended by itself, unless it loops.
  const bool clipStillPlays = c.loop || Clip(c.clip).Length() > c.returnsAfter - kStep;
  // An object can be out while silent: the 1.5 s case holds its object long after the tone has
  // ended.
  EXPECT_EQ(Heard(c.clip), clipStillPlays);
  Run(kStep);
  EXPECT_TRUE(IsIdle(*obj));
  EXPECT_FALSE(Heard(c.clip));
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, AudioLifetimeTest, testing::ValuesIn(kLifetimes),
                         [](const auto& info) { return std::string(info.param.name); });

struct RouteCase {
  const char* name;
  bool isMusic;
  const char* group;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

const RouteCase kRoutes[] = {{"Music", true, "Music"}, {"Effects", false, "Sounds"}};

class AudioRouteTest : public AudioManagerTest, public testing::WithParamInterface<RouteCase> {
 protected:
  // The two groups get different levels so that the heard volume itself tells which one a sound
  // went through. The base constructor has loaded the scene by now.
  AudioRouteTest() {
    Mixer().SetFloat("MusicVolume", -20.0f);  // linear 0.1
    Mixer().SetFloat("SoundsVolume", -6.0f);  // linear about 0.5
  }
  void ExpectHeardThrough(AudioObject* obj, const char* group) {
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->AudioSource().OutputGroup(), &Group(group));
    // Volumes are read after a tick, once the sound just started has reached the output.
    world.Tick(kStep);
    // Every route test plays at 0.5, so the expected volume is half the group's level: about 0.05
    // for a level of 0.1.
    EXPECT_NEAR(HeardVolume("sounds/tone.wav"), 0.5f * Group(group).HeardLevel(), 1e-6f);
  }
};

TEST_P(AudioRouteTest, PlayInBackgroundSpawnsAtTheManagerAsItsChild) {
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 0.5f, -1.0f, GetParam().isMusic);
  ExpectHeardThrough(obj, GetParam().group);
  EXPECT_EQ(obj->GetTransform().Parent(), &Manager().GetTransform());
  // The manager stands at (1, 2, 3) in the sound scene, and its child is spawned at the same
  // place.
  ExpectNear(obj->GetTransform().Position(), engine::Vec3(1, 2, 3));
}

TEST_P(AudioRouteTest, PlayAtPositionPlacesTheObjectUnderItsPool) {
  const engine::Vec3 at(-4, 0, 12);
  AudioObject* obj =
      AudioManager::PlayAtPosition(world, &Clip("sounds/tone.wav"), at, true, 0.5f, -1.0f, GetParam().isMusic);
  ExpectHeardThrough(obj, GetParam().group);
  // Unlike a background sound, this one stays under its pool and does not hang on the manager; the
  // position given is checked in world space.
  EXPECT_EQ(obj->GetTransform().Parent(), &obj->ObjectPool()->GetTransform());
  ExpectNear(obj->GetTransform().Position(), at);
}

// The caller spawns the object here, so Play must return that same object and only choose the
// group from the music flag.
TEST_P(AudioRouteTest, PlayOnAnObjectOfOnesOwnChoosesTheGroupTheSameWay) {
  auto* own = Pooling::PoolableObject::Spawn<AudioObject>(world, AudioObjectTemplate());
  ASSERT_NE(own, nullptr);
  AudioObject* obj = AudioManager::Play(*own, Clip("sounds/tone.wav"), true, 0.5f, -1.0f, GetParam().isMusic);
  EXPECT_EQ(obj, own);
  ExpectHeardThrough(obj, GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Groups, AudioRouteTest, testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, AnExplicitGroupIsUsedAsItIs) {
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), &Group("Master"), false, 1.0f, -1.0f);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->AudioSource().OutputGroup(), &Group("Master"));
  // A null group is a valid choice and not a request for a default: the source ends up with no
  // output group. Passing a group pointer in this place selects the overload without the music
  // flag.
  AudioObject* bypass = AudioManager::PlayInBackground(world, &Clip("sounds/tone.ogg"), nullptr, false, 1.0f, -1.0f);
  ASSERT_NE(bypass, nullptr);
  EXPECT_EQ(bypass->AudioSource().OutputGroup(), nullptr);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothingAndSpawnsNothing) {
  // Wrapped as functions so that one loop can check each way of playing without a clip.
  const std::function<AudioObject*()> forms[] = {
      [&] { return AudioManager::PlayInBackground(world, nullptr, false, 1.0f, -1.0f, true); },
      [&] { return AudioManager::PlayInBackground(world, nullptr, &Group("Music"), false, 1.0f, -1.0f); },
      [&] { return AudioManager::PlayAtPosition(world, nullptr, engine::Vec3(1, 1, 1), false, 1.0f, -1.0f, false); },
  };
  for (const auto& play : forms) EXPECT_EQ(play(), nullptr);
  world.Tick(kStep);
  // A null result alone could hide an object that was spawned and left behind, so the world is
  // counted too.
  EXPECT_EQ(AudioObjects(world), 0);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
}

TEST_F(AudioManagerTest, IdleObjectsAreReusedSoPlayingMakesNoNewObjects) {
  AudioObject* first = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, false);
  // Half a second outlasts the short tone, so its object is back in the pool before the next play.
  Run(0.5f);
  ASSERT_TRUE(IsIdle(*first));
  // Counted after the first sound, so the pool and its first object are already included and any
  // growth comes from the repeats.
  const size_t objects = world.AllObjects().size();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, false), first);
    EXPECT_TRUE(Heard("sounds/tone.wav"));
    Run(0.5f);
  }
  EXPECT_EQ(world.AllObjects().size(), objects);
  EXPECT_EQ(AudioObjects(world), 1);
}

TEST_F(AudioManagerTest, SoundsAtOnceTakeAnObjectEach) {
  // A loop without a duration keeps its object in use, so the second sound cannot be served by
  // reuse.
  AudioObject* a = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 1.0f, -1.0f, false);
  AudioObject* b = AudioManager::PlayInBackground(world, &Clip("sounds/tone.ogg"), true, 1.0f, -1.0f, true);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  world.Tick(kStep);
  EXPECT_TRUE(Heard("sounds/tone.wav"));
  EXPECT_TRUE(Heard("sounds/tone.ogg"));
}

// Objects made at the start serve the first sounds: as many sounds at once as the pool was
// filled with make no object, one more makes one.
TEST_F(AudioManagerTest, AStartingPoolServesThatManySoundsAtOnceWithoutMakingObjects) {
  const engine::TemplateRef tmpl = Manager().audioObjectTemplate;
  // A second manager takes over as the instance. Its fields are set before the tick, in which it
  // fills the pool from them.
  AudioManager& filled = world.CreateObject("FilledSounds").AddComponent<AudioManager>();
  filled.audioObjectTemplate = tmpl;
  filled.initialPoolSize = 3;
  world.Tick(kStep);
  ASSERT_EQ(AudioManager::instance(world), &filled);
  // The pool is found by template, and the scene's manager has played nothing, so the three
  // objects come from the fill alone.
  Pooling::ObjectPool* pool = Pooling::PoolableObject::ObjectPool(world, tmpl);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Size(), 3);
  EXPECT_EQ(AudioObjects(world), 3);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 1.0f, -1.0f, false), nullptr);
  EXPECT_EQ(AudioObjects(world), 3);
  // Size counts only idle objects: it falls from 3 to 0 as the loops take them, while the total in
  // the world stays at 3.
  EXPECT_EQ(pool->Size(), 0);
  // With no idle object left, a fourth sound at once makes a new one instead of failing or cutting
  // off another.
  ASSERT_NE(AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), true, 1.0f, -1.0f, false), nullptr);
  EXPECT_EQ(AudioObjects(world), 4);
}

TEST_F(AudioManagerTest, WithoutAManagerPlayingIsAFaultAtThePointOfUse) {
  world.Destroy(Manager().Object());
  world.Tick(kStep);
  ASSERT_EQ(AudioManager::instance(world), nullptr);
  // A missing manager throws, whereas a missing clip merely returns null; callers have to treat
  // the two differently.
  EXPECT_THROW(AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, true),
               engine::MissingReferenceError);
}

TEST_F(AudioManagerTest, ADisabledManagerLetsGoOfItsPool) {
  AudioObject* obj = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, false);
  Run(0.5f);
  Pooling::ObjectPool* pool = Pooling::PoolableObject::ObjectPool(world, Manager().audioObjectTemplate);
  ASSERT_NE(pool, nullptr);
  // The finished sound must be idle in the pool first, or the empty lists below would prove
  // nothing.
  ASSERT_EQ(pool->Size(), 1);

  // Takes effect within the call, with no tick in between. The pool object itself stays in the
  // world, so the pointer can still be read; only its lists are emptied and the lookup by template
  // forgotten.
  Manager().SetEnabled(false);
  EXPECT_EQ(Pooling::PoolableObject::ObjectPool(world, Manager().audioObjectTemplate), nullptr);
  EXPECT_TRUE(pool->objects.empty());
  EXPECT_TRUE(pool->inUse.empty());

  // The next sound finds the pool again by its name; the dropped idle object is not handed out.
  Manager().SetEnabled(true);
  AudioObject* next = AudioManager::PlayInBackground(world, &Clip("sounds/tone.wav"), false, 1.0f, -1.0f, false);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, obj);
  // The same pool as before is taken up again, so disabling and enabling the manager does not
  // leave a second pool for the template.
  EXPECT_EQ(next->ObjectPool(), pool);
  EXPECT_EQ(Pooling::PoolableObject::ObjectPool(world, Manager().audioObjectTemplate), pool);
}

}  // namespace
}  // namespace Pelk::Audio::test
