/*
 * Checks that placing the difficulty template sets the dead rate to one minus the curve's value at
 * the current level. The level has to be set before Place, since the rate is worked out then and
 * not again in later frames.
 */
#include "game/players/ai/ai_difficulty_controller.h"

#include <gtest/gtest.h>

#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "tests/game/players/ai/ai_pack.h"

namespace GameLogic::Controllers {
namespace {

using ai_test::AiPack;

TEST(AIDifficultyController, SetsTheDeadRateToOneMinusTheCurveAtTheLevelWhenTheCoreInitialises) {
  struct Case {
    int level;
    float deadRate;
  };
  // The curve rises from 0 to 0.9 over ten levels.
  const Case cases[] = {{0, 1.0f}, {5, 0.55f}, {10, 0.1f}, {40, 0.1f}};
  // Level 5 is halfway up the curve, at 0.45, so the rate is 1 - 0.45 = 0.55. Level 40 is beyond
  // the top and gives the same as level 10, 1 - 0.9 = 0.1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    AiPack pack;
    pack.Asset<GameCore::Variables::IntVariable>("variables/current_level").SetValue(c.level);
    auto& deadRate = pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate");
    pack.Place("templates/difficulty");
    EXPECT_NEAR(deadRate.Value(), c.deadRate, 1e-5f);
    EXPECT_EQ(pack.Errors(), 0);
  }
}

TEST(AIDifficultyController, SetsTheDeadRateOncePerSession) {
  AiPack pack;
  auto& level = pack.Asset<GameCore::Variables::IntVariable>("variables/current_level");
  auto& deadRate = pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate");
  pack.Place("templates/difficulty");
  level.SetValue(10);
  // Had the rate followed the level, it would now be 0.1 instead of 1.
  pack.Frames(5);
  EXPECT_NEAR(deadRate.Value(), 1.0f, 1e-5f) << "a level raised during the session counts from the next one";
}

TEST(AIDifficultyController, WithoutACurveItFailsAndLeavesTheDeadRate) {
  AiPack pack;
  auto& deadRate = pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate");
  pack.Place("templates/difficulty_without_curve");
  EXPECT_EQ(pack.Errors(), 1);
  EXPECT_TRUE(pack.sink->Contains("AIDifficultyController on 'Controllers': _difficultyCurve is not set"));
  // The value it had before the template was placed, so the failure came before any write.
  EXPECT_FLOAT_EQ(deadRate.Value(), 0.5f);
}

}  // namespace
}  // namespace GameLogic::Controllers
