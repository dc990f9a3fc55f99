/*
 * Places chunk templates and looks at which obstacle their spawner has put under which slot. The
 * choice is already made when Place returns, so no test here steps a frame. The draw comes from
 * the world's random generator, which lets one test seed it for a known outcome, while the others
 * judge by many placements. Faulty templates are checked through the error log and the absence of
 * children.
 */
#include "game/track/spawners/obstacle_spawner.h"

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::SpawnersPack;

// A seed whose first float draw is exactly 0, whatever the range.
constexpr uint64_t kZeroDrawSeed = 5618432;

// The name of the one obstacle put into `slot`, or "" when there is not exactly one.
std::string Obstacle(engine::SceneObject& chunk, const char* slot) {
  // A missing slot, an empty one and one with several children all give "", so comparing with a
  // name also checks that the slot holds a single obstacle.
  engine::Transform* point = chunk.GetTransform().Find(slot);
  if (!point || point->ChildCount() != 1) return "";
  return point->Child(0).Object().Name();
}

TEST(ObstacleSpawner, PutsTheChosenObstacleAtTheSlotsOriginWithItsTemplatesRotationAndScale) {
  SpawnersPack pack;
  engine::SceneObject& chunk = pack.Place("templates/slot", engine::Vec3(0.0f, 0.0f, 10.0f));
  ASSERT_EQ(Obstacle(chunk, "Slot"), "High");
  engine::Transform& obstacle = chunk.GetTransform().Find("Slot")->Child(0);
  EXPECT_NEAR(glm::length(obstacle.LocalPosition()), 0.0f, 1e-5f) << "the template's own position is dropped";
  EXPECT_NEAR(obstacle.LocalEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(obstacle.LocalScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(obstacle.LocalScale().y, 2.0f, 1e-5f);
  // World position of the slot: the chunk stands at z 10 and the slot adds 1 in x and 3 in z.
  const engine::Vec3 slot(1.0f, 0.0f, 13.0f);
  EXPECT_NEAR(obstacle.Position().x, slot.x, 1e-5f);
  EXPECT_NEAR(obstacle.Position().z, slot.z, 1e-5f);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(ObstacleSpawner, AVariantOfWeightZeroIsChosenOnlyByADrawOfExactlyZero) {
  SpawnersPack pack;
  for (int i = 0; i < 200; ++i) {
    engine::SceneObject& chunk = pack.Place("templates/slot");
    ASSERT_EQ(Obstacle(chunk, "Slot"), "High") << "placement " << i;
  }
  // A generator of its own tests the seed, so the world's sequence is not used up by the check.
  engine::Random probe(kZeroDrawSeed);
  ASSERT_EQ(probe.Range(0.0f, 5.0f), 0.0f) << "the seed no longer gives a first draw of 0";
  // Seeded right before the placement, because the 200 placements above have drawn from the same
  // generator and the spawner must get the first draw.
  pack.world.Random().Seed(kZeroDrawSeed);
  EXPECT_EQ(Obstacle(pack.Place("templates/slot"), "Slot"), "Low") << "a draw of 0 takes the first entry";
}

TEST(ObstacleSpawner, ChoosesByRelativeWeight) {
  SpawnersPack pack;
  int low = 0;
  for (int i = 0; i < 800; ++i) {
    engine::SceneObject& chunk = pack.Place("templates/weighted_slot");
    const bool left = Obstacle(chunk, "Left") == "Low";
    const bool right = Obstacle(chunk, "Right") == "High";
    // Fails when both slots are filled as well as when neither is, so counting the left one is
    // enough below.
    ASSERT_NE(left, right) << "exactly one variant, in its own slot";
    low += left ? 1 : 0;
  }
  // Expected share is 1 / (1 + 3) = 0.25; the tolerance accepts 160 to 240 of the 800 placements.
  EXPECT_NEAR(low / 800.0, 0.25, 0.05) << "weights 1 and 3";
}

TEST(ObstacleSpawner, ASlotWithoutVariantsOrSpawnPointIsReportedAndFilledWithNothing) {
  struct Case {
    const char* slot;
    const char* error;
  };
  const Case cases[] = {
      {"templates/empty_slot", "ObstacleSpawner on 'Chunk': _entries is empty"},
      {"templates/pointless_slot", "ObstacleSpawner on 'Chunk': an entry has no spawn point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    SpawnersPack pack;
    engine::SceneObject& chunk = pack.Place(c.slot);
    EXPECT_EQ(pack.Errors(), 1);
    EXPECT_TRUE(pack.sink->Contains(c.error));
    EXPECT_EQ(chunk.GetTransform().ChildCount(), 0);
  }
}

}  // namespace
}  // namespace GameLogic::Components
