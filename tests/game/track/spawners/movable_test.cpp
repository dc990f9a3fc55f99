/*
 * Steps a walker frame by frame and checks where it ends up. Distance is speed times game time,
 * and 40 frames of 25 ms make one second. The stages share one walker, so each starts from the
 * position the one before it left.
 */
#include "game/track/spawners/movable.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

TEST(Movable, MovesItsBaseObjectAlongItsForwardDirectionWhileItMayMove) {
  SpawnersPack pack;
  engine::SceneObject& walker = pack.Place("templates/movers/walker", engine::Vec3(0.0f, 1.0f, 5.0f));
  // A quarter turn about Y points forward from +Z to +X, so x changes and z stays at 5.
  walker.GetTransform().SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f, 90.0f, 0.0f)));
  Movable& movable = *Base(walker).Component<Movable>();
  pack.Frames(1);  // the start frame moves it too
  pack.Frames(39);
  EXPECT_NEAR(walker.GetTransform().Position().x, 2.0f, 1e-4f) << "2 units a second, facing world +X";
  EXPECT_NEAR(walker.GetTransform().Position().z, 5.0f, 1e-4f);

  movable.CanMove().SetValue(false);
  pack.Frames(40);
  EXPECT_NEAR(walker.GetTransform().Position().x, 2.0f, 1e-4f);

  movable.CanMove().SetValue(true);
  // One second at half scale is 0.5 s of game time; at speed -1 it takes x from 2.0 back to 1.5.
  movable.Speed().SetValue(-1.0f);
  pack.world.Time().SetTimeScale(0.5f);
  pack.Frames(40);
  EXPECT_NEAR(walker.GetTransform().Position().x, 1.5f, 1e-4f) << "game time: half a second at half speed";
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::Components
