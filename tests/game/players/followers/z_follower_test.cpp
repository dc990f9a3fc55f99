/*
 * Sets a label chasing a racer and measures how it closes in. Starting a follow puts the label on
 * the racer at once; after that each frame covers eight tenths of what is left on all three axes.
 * A new start replaces the old target, and stopping leaves the label in place even with a gap
 * still open.
 */
#include "game/players/followers/z_follower.h"

#include <gtest/gtest.h>

#include "game/players/followers/z_followable.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

// The label is placed far from the racer so that the jump onto it at the start can be seen.
// Members are initialised in the order they are declared, so racer and label must stay above the
// two references taken from them.
struct Chase {
  explicit Chase(ViewsPack& pack)
      : racer(pack.Place("templates/racer", engine::Vec3(2.0f, 0.0f, 4.0f))),
        label(pack.Place("templates/label", engine::Vec3(-5.0f, 3.0f, -20.0f))),
        follower(*Base(label).Component<ZFollower>()),
        followable(*Base(racer).Component<ZFollowable>()) {}
  engine::Vec3 Label() const { return label.GetTransform().Position(); }

  engine::SceneObject& racer;
  engine::SceneObject& label;
  ZFollower& follower;
  ZFollowable& followable;
};

void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ZFollower, StartsOnItsRacerThenCoversEightTenthsOfTheGapEachFrame) {
  ViewsPack pack;
  Chase chase(pack);
  chase.follower.StartFollow(chase.followable);
  EXPECT_EQ(chase.Label(), engine::Vec3(2.0f, 0.0f, 4.0f));

  // The racer jumps away by (1, 1, 10); the gap shrinks to a fifth each frame on every axis.
  chase.racer.GetTransform().SetPosition(engine::Vec3(3.0f, 1.0f, 14.0f));
  // Shares of the first gap left after each frame: z goes from 4 to 12, then to 13.6, on its way
  // to 14. The repeated rounding is why the comparison allows 1e-4.
  const float gaps[] = {0.2f, 0.04f, 0.008f, 0.0016f};
  for (float gap : gaps) {
    pack.Frames(1);
    SCOPED_TRACE(testing::Message() << "gap " << gap);
    ExpectNear(chase.Label(), engine::Vec3(3.0f, 1.0f, 14.0f) - engine::Vec3(1.0f, 1.0f, 10.0f) * gap);
  }
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(ZFollower, ANewStartFollowsOnlyTheNewRacer) {
  ViewsPack pack;
  Chase chase(pack);
  engine::SceneObject& other = pack.Place("templates/racer", engine::Vec3(0.0f, 0.0f, 30.0f));
  chase.follower.StartFollow(chase.followable);
  pack.Frames(1);

  chase.follower.StartFollow(*Base(other).Component<ZFollowable>());
  EXPECT_EQ(chase.Label(), engine::Vec3(0.0f, 0.0f, 30.0f));
  // The new racer stands still, so any movement of the label could come only from a chase of the
  // old one.
  chase.racer.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, -50.0f));
  pack.Frames(3);
  EXPECT_EQ(chase.Label(), engine::Vec3(0.0f, 0.0f, 30.0f));
}

TEST(ZFollower, StopWorkerLeavesTheLabelWhereItIs) {
  ViewsPack pack;
  Chase chase(pack);
  chase.follower.StartFollow(chase.followable);
  chase.racer.GetTransform().SetPosition(engine::Vec3(2.0f, 0.0f, 14.0f));
  pack.Frames(1);
  // One frame has brought the label from z = 4 to about 12, with the racer at 14. The open gap
  // matters: a worker still running would move the label on in the next frames.
  const engine::Vec3 stopped = chase.Label();

  chase.follower.StopWorker();
  pack.Frames(3);
  EXPECT_EQ(chase.Label(), stopped);
}

}  // namespace
}  // namespace GameLogic::Components
