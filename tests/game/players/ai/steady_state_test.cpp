// Opponents racing on their clocks cost no heap allocation once their first hops have sized
// the engine's tween pool and call list: the ticks, the probes ahead, the look at obstacles
// met for the first time, the dead-rate draws and the hops.
#include <gtest/gtest.h>

#include "game/core/variables/float_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/game/players/ai/ai_pack.h"
#include "tests/support/heap_counter.h"

namespace GameLogic::AI {
namespace {

using ai_test::AiPack;
using ai_test::Base;

TEST(OpponentsSteadyState, RacingPastObstaclesAllocatesNothing) {
  AiPack pack;
  pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate").SetValue(0.5f);
  std::vector<Components::Jumpable*> racers;
  for (int i = 0; i < 4; ++i)
    racers.push_back(Base(pack.Place("templates/scout", engine::Vec3(3.0f * i, 0.0f, 0.0f))).Component<Components::Jumpable>());
  // An obstacle in front of every racer on every line, two levels deep on odd lines; every
  // third one dangerous.
  for (int line = 1; line <= 60; ++line)
    for (int i = 0; i < 4; ++i) {
      const char* kind = line % 2 ? "templates/obstacles/two_up" : "templates/obstacles/one_up";
      engine::SceneObject& obstacle = pack.Place(kind, engine::Vec3(3.0f * i, 0.0f, 2.0f * line));
      Base(obstacle).Component<Components::ObstacleIdentity>()->SetState((line + i) % 3 != 0);
    }
  // Long enough for racers held back by danger to fall out of step, which sizes the arcs and
  // calls that overlap.
  pack.Seconds(8.0f);
  const int warm = racers[0]->Jumps();
  ASSERT_GE(warm, 2);

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    pack.Seconds(10.0f);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GE(racers[0]->Jumps(), warm + 8) << "the racers raced on, past obstacles they had not met before";
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::AI
