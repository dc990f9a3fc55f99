/*
 * Checks that loading the game scene publishes its camera point in a shared transform asset, and
 * that a second load makes the same asset hold a different object, so its readers follow the
 * current scene.
 */
#include "game/session/camera_point.h"

#include <gtest/gtest.h>

#include "game/core/variables/transform_variable.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

TEST(CameraPoint, TheSceneCameraPointBecomesTheSharedTransformAndAReloadReplacesIt) {
  SessionPack pack;
  auto& camera = pack.Asset<GameCore::Variables::TransformVariable>("variables/camera_point");
  ASSERT_FALSE(camera.Value().IsMissing());
  EXPECT_EQ(camera.Value()->Name(), "CameraPoint");
  const engine::SceneObject* first = camera.Value().Lock();

  pack.LoadGame();
  ASSERT_FALSE(camera.Value().IsMissing()) << "the reloaded scene's camera point";
  EXPECT_NE(camera.Value().Lock(), first);
}

}  // namespace
}  // namespace session_test
