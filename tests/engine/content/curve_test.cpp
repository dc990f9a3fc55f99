#include "engine/content/curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  // Tangents 1 along a straight line from (0, 0) to (2, 2) reproduce the line.
  const Curve line({{0, 0, 1, 1}, {2, 2, 1, 1}});
  // Flat tangents give the smoothstep shape: the middle at half, a slow start.
  const Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 5, 0, 0}});
  struct Case {
    const Curve* curve;
    float time;
    float value;
  };
  const Case cases[] = {
      {&line, -1.0f, 0.0f}, {&line, 0.5f, 0.5f}, {&line, 1.5f, 1.5f},  {&line, 9.0f, 2.0f},
      {&ease, 0.5f, 0.5f},  {&ease, 0.25f, 0.15625f}, {&ease, 1.0f, 1.0f}, {&ease, 2.0f, 3.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
  EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
