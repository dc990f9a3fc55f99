/*
 * Checks what a glider does as it is switched on and off. Enabling sets the scale of its model
 * back to 1, on waking as well as later; disabling stops the tweens of its base object in place,
 * without completing them.
 */
#include "game/track/spawners/glideable.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

TEST(Glideable, EnablingRestoresItsObjectsScaleAndDisablingStopsTheBaseObjectsTweens) {
  SpawnersPack pack;
  engine::SceneObject& glider = pack.Place("templates/glider");
  engine::Transform& model = glider.GetTransform().Find("Model")->Object().GetTransform();
  EXPECT_EQ(model.LocalScale(), engine::Vec3(1.0f)) << "the template's scale of 0.25 is reset as it wakes";

  bool completed = false;
  // The move takes 1 s, 40 frames. It is stopped after 20, and the 60 frames after that would have
  // been enough to finish it.
  pack.world.Tweens().Move(glider, engine::Vec3(0.0f, 0.0f, 10.0f), 1.0f).OnComplete([&] { completed = true; });
  pack.Frames(20);
  const float halfway = glider.GetTransform().Position().z;
  ASSERT_GT(halfway, 0.0f);
  model.SetLocalScale(engine::Vec3(0.5f));

  Base(glider).DisableObject();
  pack.Frames(60);
  EXPECT_FLOAT_EQ(glider.GetTransform().Position().z, halfway) << "the tween stopped where it was";
  EXPECT_FALSE(completed) << "and was not completed";
  EXPECT_EQ(model.LocalScale(), engine::Vec3(0.5f));

  Base(glider).EnableObject();
  EXPECT_EQ(model.LocalScale(), engine::Vec3(1.0f));
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::Components
