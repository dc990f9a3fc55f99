// Once running, the followers' frames cost no heap allocation: a carried racer, its label
// chasing it and counting places, and the camera keeping level with the player.
#include <gtest/gtest.h>

#include "game/core/variables/transform_variable.h"
#include "game/players/followers/point_follower.h"
#include "game/players/followers/z_followable.h"
#include "game/players/followers/z_follower.h"
#include "tests/game/players/views/views_pack.h"
#include "tests/support/heap_counter.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

TEST(FollowersSteadyState, FollowingFramesAllocateNothing) {
  ViewsPack pack;
  engine::SceneObject& racer = pack.Place("templates/racer");
  engine::SceneObject& player = pack.Place("templates/player");
  engine::SceneObject& rig = pack.Place("templates/camera", engine::Vec3(0.0f, 5.0f, -3.0f));
  pack.Asset<GameCore::Variables::TransformVariable>("variables/camera").SetValue(rig);
  engine::SceneObject& label = pack.Place("templates/label");
  pack.Place("templates/label", engine::Vec3(0.0f, 0.0f, 3.0f));
  Base(label).Component<ZFollower>()->StartFollow(*Base(racer).Component<ZFollowable>());
  engine::SceneObject& point = pack.world.CreateObject("Point");
  Base(racer).Component<PointFollower>()->Follow(point.GetTransform(), 100.0f);

  auto frame = [&](int i) {
    const float z = 0.1f * static_cast<float>(i);
    point.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, z));
    player.GetTransform().SetPosition(engine::Vec3(1.0f, 0.0f, z * 0.5f));
    pack.Frames(1);
  };
  int i = 0;
  for (; i < 30; ++i) frame(i);  // two place refreshes: queues and lists at their size

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (; i < 70; ++i) frame(i);  // three refreshes more
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(label.GetTransform().Position().z, 6.0f) << "the label kept chasing the carried racer";
  EXPECT_EQ(rig.GetTransform().Position().z, player.GetTransform().Position().z);
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::Components
