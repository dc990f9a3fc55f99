/*
 * Checks the easing curves against a table of known values: each starts at 0, ends at 1 and passes
 * its listed value half way, and those marked as staying within the ends neither fall nor exceed 1
 * at the sampled points.
 */
#include "engine/tweens/ease.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float atHalf;
  bool staysWithinEnds;
};

// At 0.5 in-quad gives 0.5 * 0.5 = 0.25 and out-quad its mirror, 1 - 0.25 = 0.75. Out-back is
// already past 1 there.
const EaseCase kEases[] = {
    {Ease::Linear, "linear", 0.5f, true},       {Ease::InQuad, "in-quad", 0.25f, true},
    {Ease::OutQuad, "out-quad", 0.75f, true},   {Ease::InOutQuad, "in-out-quad", 0.5f, true},
    {Ease::InCubic, "in-cubic", 0.125f, true},  {Ease::OutCubic, "out-cubic", 0.875f, true},
    {Ease::InOutCubic, "in-out-cubic", 0.5f, true}, {Ease::OutBack, "out-back", 1.0876975f, false},
};

TEST(Ease, EveryCurveRunsFromZeroToOneThroughItsMidValue) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Eased(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Eased(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Eased(c.ease, 0.5f), c.atHalf, 1e-6f);
  }
}

TEST(Ease, CurvesWithoutOvershootRiseSteadilyAndOutBackPassesTheEnd) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    float previous = 0.0f;
    float highest = 0.0f;
    bool rising = true;
    for (int i = 1; i <= 100; ++i) {
      const float v = Eased(c.ease, i / 100.0f);
      // Equal neighbours pass; just a drop counts as falling.
      if (c.staysWithinEnds && v < previous) rising = false;
      highest = std::max(highest, v);
      previous = v;
    }
    EXPECT_TRUE(rising);
    if (c.staysWithinEnds) EXPECT_LE(highest, 1.0f);
    else EXPECT_GT(highest, 1.05f);
  }
}

}  // namespace
}  // namespace engine
