/*
 * Checks the tween system frame by frame on a real World: where each kind of tween ends and the
 * path it takes, when completions run, and what stops a tween. A test starts tweens on an object,
 * runs frames of fixed length, and compares the transform or the values passed to a setter. Tweens
 * read the world's clock, so time scale slows or holds them unless they opt out. The later tests
 * cover callbacks that kill, start or throw while the tweens are being ticked, and the last one
 * counts heap allocations.
 */
#include "engine/tweens/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/engine/tweens/vec_printing.h"
#include "tests/support/heap_counter.h"

namespace engine {
namespace {

constexpr float kStep = 0.25f;

// A racer-like object under a parent that is offset, so world and local positions differ.
struct Scene {
  World world;
  SceneObject& parent = world.CreateObject("Track");
  SceneObject& object = world.CreateObject("Racer", &parent.GetTransform());
  Tweens& tweens = world.Tweens();

  Scene() {
    // With the parent at x 10 and the local position (1, 2, 3), the object stands at (11, 2, 3) in
    // the world. A tween that mixed up the two spaces would miss its end.
    parent.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    object.GetTransform().SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
  }
  Vec3 Position() const { return object.GetTransform().Position(); }
};

// ---------------------------------------------------------------- every kind ends exactly

enum class Read { WorldPosition, LocalPosition, LocalScale, FloatValue };

struct EndCase {
  const char* name;
  std::function<Tween(Tweens&, SceneObject&, float&)> start;
  Read read;
  Vec3 expected;
};

TEST(Tweens, EveryKindEndsExactlyAtItsEndOnTheFrameItsDurationIsReached) {
  // 0.7 s in steps of 0.01 s: 70 frames whose float sum falls just short of 0.7.
  constexpr float kDuration = 0.7f;
  constexpr float kFrame = 0.01f;
  constexpr int kFrames = 70;
  // Move Y must end at (11, -7, 3), with x and z as they were. A punch returns to where it began,
  // so its end is the starting local position or scale.
  const EndCase cases[] = {
      {"move", [](Tweens& t, SceneObject& o, float&) { return t.Move(o, Vec3(4, 5, 6), kDuration); },
       Read::WorldPosition, Vec3(4, 5, 6)},
      {"local move", [](Tweens& t, SceneObject& o, float&) { return t.LocalMove(o, Vec3(4, 5, 6), kDuration); },
       Read::LocalPosition, Vec3(4, 5, 6)},
      {"move Y", [](Tweens& t, SceneObject& o, float&) { return t.MoveY(o, -7.0f, kDuration); },
       Read::WorldPosition, Vec3(11, -7, 3)},
      {"scale", [](Tweens& t, SceneObject& o, float&) { return t.Scale(o, Vec3(2, 3, 4), kDuration); },
       Read::LocalScale, Vec3(2, 3, 4)},
      {"one jump", [](Tweens& t, SceneObject& o, float&) { return t.Jump(o, Vec3(11, 2, 5), 1.5f, 1, kDuration); },
       Read::WorldPosition, Vec3(11, 2, 5)},
      {"three jumps", [](Tweens& t, SceneObject& o, float&) { return t.Jump(o, Vec3(9, -1, 8), 0.5f, 3, kDuration); },
       Read::WorldPosition, Vec3(9, -1, 8)},
      {"punch position",
       [](Tweens& t, SceneObject& o, float&) { return t.PunchPosition(o, Vec3(0, 0, 0.7f), kDuration, 10, 1.0f); },
       Read::LocalPosition, Vec3(1, 2, 3)},
      {"punch scale",
       [](Tweens& t, SceneObject& o, float&) { return t.PunchScale(o, Vec3(0.15f), kDuration, 7, 0.5f); },
       Read::LocalScale, Vec3(1, 1, 1)},
      {"float",
       [](Tweens& t, SceneObject& o, float& sink) {
         return t.Float(o, 1.0f, 0.3f, kDuration, [&sink](float v) { sink = v; });
       },
       Read::FloatValue, Vec3(0.3f, 0, 0)},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    float sink = -1.0f;
    Tween tween = c.start(s.tweens, s.object, sink);
    const auto read = [&] {
      const Transform& t = s.object.GetTransform();
      switch (c.read) {
        case Read::WorldPosition: return t.Position();
        case Read::LocalPosition: return t.LocalPosition();
        case Read::LocalScale: return t.LocalScale();
        case Read::FloatValue: return Vec3(sink, 0, 0);
      }
      return Vec3(0.0f);
    };
    // One frame short of the end a tween must still be running and away from its final value,
    // punches included.
    s.world.Run(kFrames - 1, kFrame);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NE(read(), c.expected);
    // The 70th frame must finish the tween although the summed time is a little under 0.7, so an
    // exact comparison with the duration would not do.
    s.world.Tick(kFrame);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(read(), c.expected);
  }
}

// ---------------------------------------------------------------- shapes

TEST(Tweens, DefaultEaseIsOutQuad) {
  Scene s;
  s.tweens.Move(s.object, Vec3(15, 2, 7), 1.0f);  // from (11, 2, 3)
  s.world.Run(2, kStep);
  // x is 11 + 0.75 * 4 = 14 and z is 3 + 0.75 * 4 = 6, where a linear ease would give 13 and 5.
  EXPECT_EQ(s.Position(), Vec3(14, 2, 6));  // 3/4 of the way at half time
}

TEST(Tweens, MoveYLeavesXAndZToOtherChanges) {
  Scene s;
  s.tweens.MoveY(s.object, 6.0f, 1.0f).SetEase(Ease::Linear);
  s.world.Tick(kStep);
  // Changes x and z while the tween runs and writes back its current y, 3 after one of four linear
  // steps from 2 to 6.
  s.object.GetTransform().SetPosition(Vec3(20, s.Position().y, -4));
  s.world.Run(3, kStep);
  EXPECT_EQ(s.Position(), Vec3(20, 6, -4));
}

struct JumpCase {
  int jumps;
  int frames;  // of a quarter second, into a 1 s jump
  float aboveThePath;
};

TEST(Tweens, JumpRisesInArcsOfItsHeightAboveTheStraightPath) {
  // Heights are fractions of the arc height 3. A quarter into an arc the object is at 4 * 0.25 *
  // 0.75 = 0.75 of it. With two jumps each arc lasts half a second, so frame 1 is already the top
  // of the first.
  const JumpCase cases[] = {
      {1, 1, 0.75f * 3.0f}, {1, 2, 3.0f}, {1, 3, 0.75f * 3.0f},  // one arc, its top mid-way
      {2, 1, 3.0f},         {2, 2, 0.0f}, {2, 3, 3.0f},          // two arcs touching the path between them
  };
  const Vec3 start(11, 2, 3);
  const Vec3 end(11, 6, 11);
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps, frame " << c.frames);
    Scene s;
    s.tweens.Jump(s.object, end, 3.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
    s.world.Run(c.frames, kStep);
    // The linear ease makes path progress equal to elapsed time: after one frame the straight path
    // is at (11, 3, 5), and the arc height comes on top of its y.
    const Vec3 onPath = start + (end - start) * (c.frames * kStep);
    EXPECT_NEAR(s.Position().x, onPath.x, 1e-5f);
    EXPECT_NEAR(s.Position().z, onPath.z, 1e-5f);
    EXPECT_NEAR(s.Position().y - onPath.y, c.aboveThePath, 1e-5f);
  }
}

struct PunchCase {
  int vibrato;
  float duration;
  float elasticity;
  int signChanges;  // of the offset along the punch; none when it never swings back
};

TEST(Tweens, PunchSwingsAlongThePunchVibratoTimesASecondAndBackPastTheStartByElasticity) {
  // Five oscillations are ten swings, out and back in turn, with nine crossings between them. 10 a
  // second for 0.5 s makes five again.
  const PunchCase cases[] = {
      {5, 1.0f, 1.0f, 9},   // five oscillations: out and back past the start, nine crossings
      {10, 0.5f, 1.0f, 9},  // vibrato is per second
      {5, 1.0f, 0.0f, 0},   // no elasticity: never behind the start
  };
  const Vec3 punch(0, 0, 2);
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << ", elasticity " << c.elasticity);
    Scene s;
    const Vec3 start = s.object.GetTransform().LocalPosition();
    s.tweens.PunchPosition(s.object, punch, c.duration, c.vibrato, c.elasticity).SetEase(Ease::Linear);
    int changes = 0;
    float previous = 0.0f;
    float farthest = 0.0f;
    float farthestBack = 0.0f;
    // Rounded, because the float quotient may fall just below the whole number and a plain cast
    // would lose a frame.
    const int frames = static_cast<int>(std::lround(c.duration / 0.001f));
    for (int i = 0; i < frames; ++i) {
      s.world.Tick(0.001f);
      const float along = s.object.GetTransform().LocalPosition().z - start.z;
      if ((along > 0.0f && previous < 0.0f) || (along < 0.0f && previous > 0.0f)) ++changes;
      // Keeps the last offset that was not zero, so a frame that lands exactly on the start
      // neither hides a crossing nor counts as one.
      if (along != 0.0f) previous = along;
      farthest = std::max(farthest, along);
      farthestBack = std::min(farthestBack, along);
      EXPECT_EQ(s.object.GetTransform().LocalPosition().x, start.x);
    }
    EXPECT_EQ(changes, c.signChanges);
    EXPECT_GT(farthest, 0.8f * punch.z);
    // Exact, since without elasticity no sample may lie behind the start. With full elasticity a
    // swing back must pass half the punch, here -1.
    if (c.elasticity == 0.0f) EXPECT_EQ(farthestBack, 0.0f);
    else EXPECT_LT(farthestBack, -0.5f * punch.z);
    EXPECT_EQ(s.object.GetTransform().LocalPosition(), start);
  }
}

TEST(Tweens, FloatFadesThroughItsSetter) {
  Scene s;
  std::vector<float> volumes;
  s.tweens.Float(s.object, 0.8f, 0.0f, 1.0f, [&](float v) { volumes.push_back(v); }).SetEase(Ease::Linear);
  // Two frames more than the fade lasts: four values arrive, so the setter is called neither with
  // the start value nor after the end.
  s.world.Run(6, kStep);
  const float expected[] = {0.6f, 0.4f, 0.2f, 0.0f};
  ASSERT_EQ(volumes.size(), std::size(expected));
  for (size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-6f);
  EXPECT_EQ(volumes.back(), 0.0f);
}

// ---------------------------------------------------------------- completion

TEST(Tweens, CompletionRunsOnceAtTheEndWithTheEndValueInPlace) {
  Scene s;
  int calls = 0;
  Vec3 seen(0.0f);
  s.tweens.Scale(s.object, Vec3(3.0f), 1.0f).OnComplete([&] {
    ++calls;
    // Read inside the callback, which shows that the end value is written before the completion
    // runs.
    seen = s.object.GetTransform().LocalScale();
  });
  s.world.Run(3, kStep);
  EXPECT_EQ(calls, 0);
  s.world.Tick(kStep);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, Vec3(3.0f));
  s.world.Run(8, kStep);
  EXPECT_EQ(calls, 1);
}

TEST(Tweens, ACompletionCanStartTheNextTweenWhichCountsFromTheNextFrame) {
  Scene s;
  const Vec3 line1(11, 2, 4);
  const Vec3 line2(11, 2, 5);
  int landed = 0;
  s.tweens.Jump(s.object, line1, 1.0f, 1, 0.5f).OnComplete([&] {
    ++landed;
    // Started while the first jump is completing. Had it counted that frame too, it would be
    // finished one frame later instead of half way.
    s.tweens.Jump(s.object, line2, 1.0f, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++landed; });
  });
  s.world.Run(2, kStep);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(s.Position(), line1);
  s.world.Tick(kStep);
  EXPECT_NEAR(s.Position().z, 4.5f, 1e-5f);  // half way, from where the first jump ended
  EXPECT_NEAR(s.Position().y, 3.0f, 1e-5f);
  s.world.Tick(kStep);
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(s.Position(), line2);
}

TEST(Tweens, ATweenStartedInAnUpdateCountsFromTheNextFrame) {
  struct Starter : Component {
    void Update() override {
      if (started) return;
      started = true;
      World().Tweens().LocalMove(Object(), Vec3(0, 0, 1), 0.5f).SetEase(Ease::Linear);
    }
    bool started = false;
  };
  World world;
  SceneObject& object = world.CreateObject("Obstacle");
  object.AddComponent<Starter>();
  world.Tick(kStep);
  // Nothing moves in the frame that started the tween; the two frames after it give 0.5 and 1.
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(0, 0, 0));
  world.Tick(kStep);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(0, 0, 0.5f));
  world.Tick(kStep);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(0, 0, 1));
}

TEST(Tweens, ThrowingCallbacksAreReportedAndTheRestGoesOn) {
  Scene s;
  auto sink = std::make_shared<MemoryLogSink>();
  s.world.Log().AddSink(sink);
  SceneObject& other = s.world.CreateObject("Other");
  int setterCalls = 0;
  // Throws on its first call. The log message says which kind of callback failed, and its context
  // names the target object.
  s.tweens.Float(s.object, 0.0f, 1.0f, 1.0f, [&](float) {
    ++setterCalls;
    throw std::runtime_error("no source");
  });
  s.tweens.Scale(s.object, Vec3(2.0f), 0.5f).OnComplete([] { throw std::runtime_error("gone"); });
  bool otherDone = false;
  s.tweens.Scale(other, Vec3(2.0f), 1.0f).OnComplete([&] { otherDone = true; });
  s.world.Run(4, kStep);
  EXPECT_EQ(setterCalls, 1);  // a failing tween is dropped, not retried every frame
  EXPECT_EQ(sink->Count(LogLevel::Error, "Tween update: no source"), 1);
  EXPECT_EQ(sink->Count(LogLevel::Error, "Tween completion: gone"), 1);
  EXPECT_EQ(sink->entries.at(0).context, "Racer");
  EXPECT_TRUE(otherDone);
  EXPECT_EQ(s.object.GetTransform().LocalScale(), Vec3(2.0f));
}

// ---------------------------------------------------------------- kill and liveness

TEST(Tweens, KillByTargetStopsExactlyThatObjectsTweensWithoutCompletingThem) {
  Scene s;
  SceneObject& other = s.world.CreateObject("Rival");
  // A child of the killed target: killing by object must not reach its descendants.
  SceneObject& child = s.world.CreateObject("View", &s.object.GetTransform());
  int completed = 0;
  int otherCompleted = 0;
  s.tweens.Move(s.object, Vec3(0, 0, 20), 1.0f).OnComplete([&] { ++completed; });
  s.tweens.Scale(s.object, Vec3(4.0f), 1.0f).OnComplete([&] { ++completed; });
  s.tweens.Scale(other, Vec3(4.0f), 1.0f).OnComplete([&] { ++otherCompleted; });
  s.tweens.Scale(child, Vec3(4.0f), 1.0f).OnComplete([&] { ++otherCompleted; });
  s.world.Run(2, kStep);
  const Vec3 position = s.Position();
  const Vec3 scale = s.object.GetTransform().LocalScale();
  s.tweens.Kill(s.object);
  s.world.Run(4, kStep);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(s.Position(), position);
  EXPECT_EQ(s.object.GetTransform().LocalScale(), scale);
  EXPECT_EQ(otherCompleted, 2);
  EXPECT_EQ(other.GetTransform().LocalScale(), Vec3(4.0f));
  EXPECT_EQ(child.GetTransform().LocalScale(), Vec3(4.0f));
}

TEST(Tweens, ACallbackCanKillATargetAndStartAFreshTweenOnIt) {
  // A zone's completion stopping a racer's jump and giving it a scale change instead.
  Scene s;
  SceneObject& zone = s.world.CreateObject("Zone");
  bool jumpLanded = false;
  bool shrunk = false;
  s.tweens.PunchPosition(zone, Vec3(0, 1, 0), 0.5f, 4, 1.0f).OnComplete([&] {
    s.tweens.Kill(s.object);
    s.tweens.Scale(s.object, Vec3(0.5f), 0.5f).OnComplete([&] { shrunk = true; });
  });
  s.tweens.Jump(s.object, Vec3(11, 2, 9), 1.0f, 1, 1.0f).OnComplete([&] { jumpLanded = true; });
  s.world.Run(2, kStep);
  const Vec3 stoppedAt = s.Position();
  // 1.5 s is enough for the new 0.5 s scale to end and for the jump to have landed had it lived.
  s.world.Run(6, kStep);
  EXPECT_FALSE(jumpLanded);
  EXPECT_EQ(s.Position(), stoppedAt);
  EXPECT_TRUE(shrunk);
  EXPECT_EQ(s.object.GetTransform().LocalScale(), Vec3(0.5f));
}

TEST(Tweens, ASetterCanKillItsOwnTargetsTweensMidTick) {
  Scene s;
  int setterCalls = 0;
  bool completed = false;
  bool scaled = false;
  s.tweens.Float(s.object, 0.0f, 1.0f, 1.0f, [&](float) {
    // The kill comes from inside the setter of a tween being ticked, and it must also stop the
    // scale tween that was started after it on the same object.
    if (++setterCalls == 2) s.tweens.Kill(s.object);
  }).OnComplete([&] { completed = true; });
  s.tweens.Scale(s.object, Vec3(2.0f), 1.0f).OnComplete([&] { scaled = true; });
  s.world.Run(6, kStep);
  EXPECT_EQ(setterCalls, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(scaled);
}

TEST(Tweens, ATweenWhoseTargetIsDestroyedEndsSilently) {
  Scene s;
  SceneObject& other = s.world.CreateObject("Music");
  int setterCalls = 0;
  bool completed = false;
  Tween fade = s.tweens.Float(s.object, 1.0f, 0.0f, 1.0f, [&](float) { ++setterCalls; });
  fade.OnComplete([&] { completed = true; });
  bool otherDone = false;
  s.tweens.Scale(other, Vec3(2.0f), 1.0f).OnComplete([&] { otherDone = true; });
  s.world.Tick(kStep);
  s.world.Destroy(s.object);
  s.world.Tick(kStep);  // still alive until the end of this frame
  // The destruction takes effect at the end of the frame above, so the setter may have run in it;
  // from here on the count must not grow.
  const int callsWhileAlive = setterCalls;
  s.world.Run(4, kStep);
  EXPECT_EQ(setterCalls, callsWhileAlive);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(otherDone);
}

TEST(Tweens, TimeScaleZeroHoldsTweensWhereTheyAre) {
  Scene s;
  bool done = false;
  s.tweens.Move(s.object, Vec3(0, 0, 0), 1.0f).OnComplete([&] { done = true; });
  s.world.Run(2, kStep);
  const Vec3 held = s.Position();
  s.world.Time().SetTimeScale(0.0f);
  s.world.Run(20, kStep);
  EXPECT_EQ(s.Position(), held);
  EXPECT_FALSE(done);
  s.world.Time().SetTimeScale(1.0f);
  // Half a second was counted before the pause, so two more quarter steps are needed: the first
  // does not finish it.
  s.world.Run(1, kStep);
  EXPECT_FALSE(done);
  s.world.Run(1, kStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(s.Position(), Vec3(0, 0, 0));
}

// Screens shown during a pause animate in real time, delay included, whatever the time scale.
TEST(Tweens, UnscaledTweensCountRealTime) {
  for (const float scale : {0.0f, 0.5f, 3.0f}) {
    SCOPED_TRACE(scale);
    Scene s;
    s.world.Time().SetTimeScale(scale);
    bool done = false;
    s.tweens.Scale(s.object, Vec3(2.0f), 4 * kStep)
        .SetEase(Ease::Linear)
        .SetDelay(2 * kStep)
        .SetUnscaledTime(true)
        .OnComplete([&] { done = true; });
    Tween scaled = s.tweens.LocalMove(s.object, Vec3(0, 0, 0), 4 * kStep);
    s.world.Run(3, kStep);  // two frames of delay, one of motion
    // One of four linear steps from 1 to 2 gives 1.25 at any time scale.
    EXPECT_NEAR(s.object.GetTransform().LocalScale().x, 1.25f, 1e-4f);
    EXPECT_FALSE(done);
    s.world.Run(3, kStep);
    EXPECT_TRUE(done);
    EXPECT_EQ(s.object.GetTransform().LocalScale(), Vec3(2.0f));
    // At scale 0.5 this tween has counted 0.75 s of its 1 s and at 3 it has ended, so the check is
    // made for the pause alone.
    if (scale == 0.0f) {
      EXPECT_TRUE(scaled.IsActive()) << "a game-time tween waits for the game";
    }
  }
}

TEST(Tweens, TheNewerOfTwoTweensOnOneValueWritesLastEvenInReusedStorage) {
  Scene s;
  SceneObject& other = s.world.CreateObject("Other");
  s.tweens.Scale(other, Vec3(2.0f), kStep);  // finishes first and frees its storage
  s.tweens.LocalMove(s.object, Vec3(0, 0, 100), 1.0f).SetEase(Ease::Linear);
  s.world.Tick(kStep);
  s.tweens.LocalMove(s.object, Vec3(0, 0, -100), 0.5f).SetEase(Ease::Linear);  // newer, in the freed storage
  // One linear step of the older tween has taken z from 3 to 27.25.
  const Vec3 from = s.object.GetTransform().LocalPosition();
  s.world.Tick(kStep);
  // Half way from 27.25 to -100, z is -36.375. Had the older tween written last, it would be 51.5.
  EXPECT_EQ(s.object.GetTransform().LocalPosition(), from + (Vec3(0, 0, -100) - from) * 0.5f);
  s.world.Tick(kStep);
  EXPECT_EQ(s.object.GetTransform().LocalPosition(), Vec3(0, 0, -100));
}

// ---------------------------------------------------------------- allocation

TEST(Tweens, TickingDoesNotAllocateOnceRunning) {
  // Racers hopping line after line, punches and a fade: each landing starts the next jump.
  struct Hopper {
    Tweens* tweens;
    SceneObject* racer;
    float z = 0.0f;
    void Hop() {
      z += 1.0f;
      // The completion captures this, so a Hopper must stay at its address while it hops; the
      // reserve below and the later first hop see to that.
      tweens->Jump(*racer, Vec3(0, 0, z), 1.0f, 1, 0.5f).OnComplete([this] { Hop(); });
    }
  };
  World world;
  std::vector<Hopper> hoppers;
  hoppers.reserve(4);
  for (int i = 0; i < 4; ++i) hoppers.push_back({&world.Tweens(), &world.CreateObject("Racer")});
  for (Hopper& h : hoppers) h.Hop();
  SceneObject& zone = world.CreateObject("Zone");
  float volume = 1.0f;
  world.Tweens().Float(zone, 1.0f, 0.0f, 100.0f, [&volume](float v) { volume = v; });
  // Drives just the clock and the tweens, so allocations elsewhere in a world frame stay out of
  // the count.
  const auto frame = [&] {
    world.Time().Advance(0.1f);
    world.Tweens().Tick();
  };
  // Six seconds of it: a whole number of landings and punches, so a second round repeats the first.
  const auto sixSeconds = [&] {
    for (int i = 0; i < 60; ++i) {
      frame();
      if (i % 10 == 0) world.Tweens().PunchScale(zone, Vec3(0.1f), 0.5f, 10, 1.0f);
    }
  };
  // The first round lets storage grow to what the pattern needs; the second is the one measured.
  sixSeconds();
  long allocations = 0;
  {
    // The counter lives in its own block so that the checks below, which may allocate, are not
    // counted.
    const hoptest::AllocationCounter counter;
    sixSeconds();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(hoppers[0].z, 10.0f);
  EXPECT_LT(volume, 1.0f);
}

}  // namespace
}  // namespace engine
