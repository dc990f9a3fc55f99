/*
 * Checks that a DifficultyCurve divides the current level by its top level and gives the curve's
 * value at that point. The level comes from a variable that the tests set before each call.
 */
#include "game/players/ai/difficulty_curve.h"

#include <gtest/gtest.h>

#include "game/core/variables/int_variable.h"
#include "tests/game/players/ai/ai_pack.h"

namespace GameLogic::Data {
namespace {

using ai_test::AiPack;

TEST(DifficultyCurve, EvaluatesTheCurveAtTheLevelOverTheTopLevel) {
  struct Case {
    const char* curve;
    int level;
    float modifier;
  };
  const Case cases[] = {
      {"data/rising", 0, 0.0f},     {"data/rising", 5, 0.45f},    {"data/rising", 10, 0.9f},
      {"data/rising", 25, 0.9f},    // beyond the top level: the curve's value at 1
      {"data/flat_top", 0, 0.7f},   // a top level of 0 puts every level at the top
      {"data/flat_top", 3, 0.7f},
  };
  // On the rising curve, level 5 of 10 is the point 0.5 and gives 0.45. Level 25 would be 2.5 but
  // is held at 1, which gives 0.9.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.curve << " at level " << c.level);
    AiPack pack;
    pack.Asset<GameCore::Variables::IntVariable>("variables/current_level").SetValue(c.level);
    EXPECT_NEAR(pack.Asset<DifficultyCurve>(c.curve).GetDifficultyModifier(), c.modifier, 1e-5f);
  }
}

TEST(DifficultyCurve, ReadsTheLevelAtEveryCall) {
  AiPack pack;
  auto& level = pack.Asset<GameCore::Variables::IntVariable>("variables/current_level");
  DifficultyCurve& curve = pack.Asset<DifficultyCurve>("data/rising");
  level.SetValue(2);
  // 2 / 10 = 0.2, and 0.2 of 0.9 is 0.18. Level 8 then gives 0.72 from the same asset, so no
  // earlier result is kept.
  EXPECT_NEAR(curve.GetDifficultyModifier(), 0.18f, 1e-5f);
  level.SetValue(8);
  EXPECT_NEAR(curve.GetDifficultyModifier(), 0.72f, 1e-5f);
}

}  // namespace
}  // namespace GameLogic::Data
