/*
 * Checks a shaker both complete and without its references. Placed from the template, it enters
 * itself in the shared asset and passes a shake on to the impulse beside it, which moves the lens
 * and brings it back to rest. Built by hand, it reports a missing asset on waking but throws for a
 * missing impulse when a shake is asked for.
 */
#include "game/players/followers/camera_shaker.h"

#include <gtest/gtest.h>

#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::ViewsPack;

TEST(CameraShaker, RegistersWhenCreatedAndShakesThroughItsImpulse) {
  ViewsPack pack;
  engine::SceneObject& rig = pack.Place("templates/camera");
  engine::SceneObject& lens = rig.GetTransform().Child(0).Object();
  CameraShaker& shaker = *lens.GetComponent<CameraShaker>();
  EXPECT_EQ(pack.Asset<Data::CameraShakerReference>("camera/shaker").CameraShaker().Lock(), &shaker);

  shaker.DoShake();
  pack.Frames(1);
  EXPECT_TRUE(lens.GetComponent<sdk::CameraShakeImpulse>()->IsShaking());
  // With the frame before, 13 frames of 40 ms make 0.52 s, which is past the impulse's end.
  pack.Frames(12);  // the lens's impulse lasts 0.4 s
  EXPECT_FALSE(lens.GetComponent<sdk::CameraShakeImpulse>()->IsShaking());
  EXPECT_EQ(lens.GetTransform().LocalPosition(), engine::Vec3(0.0f));
}

TEST(CameraShaker, MissingPartsAreReportedByName) {
  ViewsPack pack;
  engine::SceneObject& camera = pack.world.CreateDormantObject("Camera");
  CameraShaker& shaker = camera.AddComponent<CameraShaker>();
  pack.world.Awaken(camera);
  EXPECT_TRUE(pack.sink->Contains("CameraShaker on 'Camera': _shaker is not set"));
  try {
    shaker.DoShake();
    ADD_FAILURE() << "a shake without an impulse source";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "CameraShaker on 'Camera': _impulse is not set");
  }
}

}  // namespace
}  // namespace GameLogic::Components
