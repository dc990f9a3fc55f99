/*
 * Drives camera shakes through a shared asset instead of a camera. A camera placed from the
 * template enters itself in the asset, and a later one replaces it, so the order of placing
 * decides which lens moves. With no camera entered, or after the entered one is destroyed, a shake
 * request passes without an error.
 */
#include "game/players/followers/camera_shaker_reference.h"

#include <gtest/gtest.h>

#include "game/players/followers/camera_shaker.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Data {
namespace {

using views_test::ViewsPack;

sdk::CameraShakeImpulse& Lens(engine::SceneObject& rig) {
  return *rig.GetTransform().Child(0).Object().GetComponent<sdk::CameraShakeImpulse>();
}

TEST(CameraShakerReference, ShakesTheRegisteredCameraOnly) {
  ViewsPack pack;
  CameraShakerReference& shaker = pack.Asset<CameraShakerReference>("camera/shaker");
  EXPECT_TRUE(shaker.CameraShaker().IsMissing());
  shaker.DoShake();  // no camera yet: nothing

  engine::SceneObject& first = pack.Place("templates/camera");
  engine::SceneObject& second = pack.Place("templates/camera");
  shaker.DoShake();
  EXPECT_FALSE(Lens(first).IsShaking());
  EXPECT_TRUE(Lens(second).IsShaking()) << "the camera created last holds the reference";
  EXPECT_NE(Lens(second).Offset(), engine::Vec3(0.0f));
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(CameraShakerReference, NothingHappensOnceTheShakerIsGone) {
  ViewsPack pack;
  CameraShakerReference& shaker = pack.Asset<CameraShakerReference>("camera/shaker");
  engine::SceneObject& kept = pack.Place("templates/camera");
  engine::SceneObject& gone = pack.Place("templates/camera");
  // The camera destroyed is the one placed last, so it holds the reference; the frame lets the
  // destruction finish before the shake is asked for.
  pack.world.Destroy(gone);
  pack.Frames(1);

  shaker.DoShake();
  EXPECT_FALSE(Lens(kept).IsShaking()) << "the reference is not handed back to an older camera";
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::Data
