/*
 * Checks what a tween handle can do after the tween was started: change its ease, delay it, kill
 * it, or do nothing once the tween has ended. Frames last a quarter second, so a one second tween
 * takes four of them. Handles may outlive their tweens, and the tests hold that such a handle is
 * inert.
 */
#include "engine/tweens/tween.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "tests/engine/tweens/vec_printing.h"

namespace engine {
namespace {

constexpr float kStep = 0.25f;

class TweenHandle : public testing::Test {
 protected:
  World world;
  // Built from world, which must stay declared first.
  SceneObject& object = world.CreateObject("Racer");
  Tweens& tweens = world.Tweens();
  Vec3 Position() const { return object.GetTransform().Position(); }
};

TEST_F(TweenHandle, SetEaseReplacesTheDefault) {
  tweens.Move(object, Vec3(0, 0, 8), 1.0f).SetEase(Ease::InQuad);
  world.Run(2, kStep);
  // Half way in time, in-quad gives 0.25 * 8 = 2; the default out-quad would give 6.
  EXPECT_EQ(Position(), Vec3(0, 0, 2));
}

TEST_F(TweenHandle, ADelayedTweenWaitsThenStartsFromWhereTheTargetIsThen) {
  bool done = false;
  tweens.Move(object, Vec3(0, 0, 8), 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
  world.Run(1, kStep);
  object.GetTransform().SetPosition(Vec3(0, 0, 4));  // moved while the tween waits
  world.Run(1, kStep);
  EXPECT_EQ(Position(), Vec3(0, 0, 4));
  world.Run(1, kStep);
  // The delay took two frames; this is the first of two in motion, half way from 4 to 8.
  EXPECT_EQ(Position(), Vec3(0, 0, 6));
  EXPECT_FALSE(done);
  world.Run(1, kStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(Position(), Vec3(0, 0, 8));
}

TEST_F(TweenHandle, ADelayCannotBeAddedOnceTheTweenRuns) {
  Tween tween = tweens.Move(object, Vec3(0, 0, 8), 0.5f);
  world.Tick(kStep);
  // Ignored, since the first frame has already run; otherwise the tween could not end on the next
  // one.
  tween.SetDelay(10.0f);
  world.Tick(kStep);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Position(), Vec3(0, 0, 8));
}

TEST_F(TweenHandle, KillStopsOnlyThatTweenWithoutCompletingIt) {
  bool moved = false;
  bool scaled = false;
  Tween move = tweens.Move(object, Vec3(0, 0, 8), 1.0f).OnComplete([&] { moved = true; });
  tweens.Scale(object, Vec3(2.0f), 1.0f).OnComplete([&] { scaled = true; });
  world.Tick(kStep);
  const Vec3 stoppedAt = Position();
  move.Kill();
  EXPECT_FALSE(move.IsActive());
  world.Run(4, kStep);
  EXPECT_FALSE(moved);
  EXPECT_EQ(Position(), stoppedAt);
  EXPECT_TRUE(scaled);
}

TEST_F(TweenHandle, AnEndedTweensHandleLeavesTheTweenReusingItsStorageAlone) {
  Tween old = tweens.Scale(object, Vec3(2.0f), kStep);
  world.Tick(kStep);
  ASSERT_FALSE(old.IsActive());
  bool done = false;
  // Started once the old tween has ended, so it can take over the storage that the old handle
  // still refers to.
  Tween fresh = tweens.Move(object, Vec3(0, 0, 8), 0.5f).OnComplete([&] { done = true; });
  old.Kill();
  old.SetEase(Ease::Linear).SetDelay(5.0f).OnComplete([] { FAIL() << "a stale handle set a callback"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  world.Run(2, kStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(Position(), Vec3(0, 0, 8));
}

TEST_F(TweenHandle, AnEmptyHandleDoesNothing) {
  Tween none;
  none.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([] {});
  none.Kill();
  EXPECT_FALSE(none.IsActive());
}

}  // namespace
}  // namespace engine
