/*
 * Links a label to a racer through the label's follower, then destroys one or both and looks at
 * what is left. Destroying the racer also removes the label that follows it, while a racer with no
 * label, or whose label went first, is destroyed without an error.
 */
#include "game/players/followers/z_followable.h"

#include <gtest/gtest.h>

#include "game/players/followers/z_follower.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

TEST(ZFollowable, ARacerDestroyedTakesItsLabelAlong) {
  ViewsPack pack;
  engine::SceneObject& racer = pack.Place("templates/racer");
  engine::SceneObject& label = pack.Place("templates/label");
  engine::SceneObject& otherLabel = pack.Place("templates/label");
  Base(label).Component<ZFollower>()->StartFollow(*Base(racer).Component<ZFollowable>());
  // The handle can still be asked after the label is destroyed, when the plain reference must no
  // longer be used.
  engine::Handle<engine::SceneObject> labelHandle = label;
  pack.Frames(1);

  pack.world.Destroy(racer);
  pack.Frames(1);
  EXPECT_TRUE(labelHandle.IsMissing());
  EXPECT_TRUE(otherLabel.IsAlive()) << "only the linked label goes";
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(ZFollowable, NothingToKillWithoutALabelOrWhenItIsGoneAlready) {
  ViewsPack pack;
  engine::SceneObject& alone = pack.Place("templates/racer");
  engine::SceneObject& racer = pack.Place("templates/racer");
  engine::SceneObject& label = pack.Place("templates/label");
  Base(label).Component<ZFollower>()->StartFollow(*Base(racer).Component<ZFollowable>());
  // The label goes a full frame before its racer, so the racer is destroyed while its link leads
  // to nothing.
  pack.world.Destroy(label);
  pack.Frames(1);

  pack.world.Destroy(alone);
  pack.world.Destroy(racer);
  pack.Frames(1);
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::Components
