/*
 * Places a player and a camera rig, registers the rig in the shared camera variable, then moves
 * the player by a jump or by hand and reads the rig back. Each check comes after at least one
 * frame, because the follow happens while the world runs. The rig takes over the player's z and
 * nothing else, and the shake acts on the rig's child, so both can run at once.
 */
#include "game/players/followers/camera_followable.h"

#include <gtest/gtest.h>

#include "game/core/variables/transform_variable.h"
#include "game/players/jumping/jumpable.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

TEST(CameraFollowable, TheCameraKeepsLevelWithTheRacerAlongZOnly) {
  ViewsPack pack;
  const engine::Vec3 start(1.0f, 0.0f, 0.0f);
  engine::SceneObject& player = pack.Place("templates/player", start);
  engine::SceneObject& rig = pack.Place("templates/camera", engine::Vec3(0.0f, 5.0f, -3.0f));
  pack.Asset<GameCore::Variables::TransformVariable>("variables/camera").SetValue(rig);
  Jumpable& jumpable = *Base(player).Component<Jumpable>();
  jumpable.SetStartPoint(start);

  pack.Frames(1);
  EXPECT_EQ(rig.GetTransform().Position(), engine::Vec3(0.0f, 5.0f, 0.0f));
  // Through a whole jump, frame by frame: level in the very frame the racer moved.
  jumpable.Jump();
  // Fourteen frames of 40 ms make 0.56 s, just past the 0.5 s hop, so the loop ends with the racer
  // landed at z = 2.
  for (int frame = 1; frame <= 14; ++frame) {
    pack.Frames(1);
    const engine::Vec3 racer = player.GetTransform().Position();
    EXPECT_EQ(rig.GetTransform().Position(), engine::Vec3(0.0f, 5.0f, racer.z)) << "frame " << frame;
  }
  EXPECT_EQ(rig.GetTransform().Position().z, 2.0f);

  player.GetTransform().SetPosition(engine::Vec3(-3.0f, 4.0f, 7.0f));
  pack.Frames(1);
  EXPECT_EQ(rig.GetTransform().Position(), engine::Vec3(0.0f, 5.0f, 7.0f)) << "height and side stay as placed";
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(CameraFollowable, TheShakeOnTheLensDoesNotFightTheFollow) {
  ViewsPack pack;
  engine::SceneObject& player = pack.Place("templates/player");
  engine::SceneObject& rig = pack.Place("templates/camera", engine::Vec3(0.0f, 5.0f, -3.0f));
  pack.Asset<GameCore::Variables::TransformVariable>("variables/camera").SetValue(rig);
  engine::SceneObject& lens = rig.GetTransform().Child(0).Object();

  // The impulse displaces the lens relative to the rig. Two frames are 0.08 s, so the shake is
  // still on when both positions are read.
  lens.GetComponent<sdk::CameraShakeImpulse>()->GenerateImpulse();
  player.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 6.0f));
  pack.Frames(2);
  EXPECT_EQ(rig.GetTransform().Position(), engine::Vec3(0.0f, 5.0f, 6.0f));
  EXPECT_NE(lens.GetTransform().LocalPosition(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace GameLogic::Components
