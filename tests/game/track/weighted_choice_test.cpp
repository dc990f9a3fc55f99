#include "game/track/weighted_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace GameLogic {
namespace {

float Same(float weight) { return weight; }

TEST(WeightedChoice, TheDrawIsUsedUpInListOrderTiesGoingToTheEarlierEntry) {
  struct Case {
    std::vector<float> weights;
    float draw;
    size_t index;
  };
  const Case cases[] = {
      {{1, 2, 0, 3}, 0.0f, 0},
      {{1, 2, 0, 3}, 0.5f, 0},
      {{1, 2, 0, 3}, 1.0f, 0},  // on the boundary: the entry that ends there
      {{1, 2, 0, 3}, 1.5f, 1},
      {{1, 2, 0, 3}, 3.0f, 1},  // not the empty entry that also ends there
      {{1, 2, 0, 3}, 3.5f, 3},
      {{1, 2, 0, 3}, 6.0f, 3},
      {{1, 2, 0, 3}, 6.5f, 3},  // rounding left some draw over: the last entry
      {{0, 5}, 0.0f, 0},        // a draw of 0 takes the first entry, weight 0 or not
      {{0, 0, 0}, 0.0f, 0},
      {{4}, 4.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeightedIndexAt(c.weights, Same, c.draw), c.index)
        << "draw " << c.draw << " over " << testing::PrintToString(c.weights);
  }
}

TEST(WeightedChoice, DrawsOverTheWholeSumOfTheWeights) {
  engine::Random random(7);
  const std::vector<float> weights{1, 3};
  int second = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) second += WeightedIndex(weights, Same, random) == 1;
  EXPECT_GT(second, kDraws * 7 / 10);
  EXPECT_LT(second, kDraws * 8 / 10);
}

TEST(WeightedChoice, AllWeightsZeroAlwaysGiveTheFirstEntry) {
  engine::Random random(3);
  const std::vector<float> weights{0, 0, 0};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(WeightedIndex(weights, Same, random), 0u);
}

}  // namespace
}  // namespace GameLogic
