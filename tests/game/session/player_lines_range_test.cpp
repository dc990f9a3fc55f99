/*
 * Checks how far a point lies from the camera point, measured along z alone and expressed as a
 * share of the allowed distance. The result is 1 at the camera's depth, 0 on the edge and negative
 * beyond it, and the edge itself still counts as in range.
 */
#include "game/session/player_lines_range.h"

#include <gtest/gtest.h>

#include "game/core/variables/transform_variable.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

// The pack's range: three lines of 2 units from the camera point at z = 5.
struct RangeCase {
  const char* name;
  engine::Vec3 lookPoint;
  bool inRange;
  float range;
};
// Three lines of 2 units reach 6, and the range is 1 - distance / 6: z = 8 gives 1 - 3 / 6 = 0.5,
// and z = 11.5 gives 1 - 6.5 / 6 = -1 / 12.
const RangeCase kRangeCases[] = {
    {"at the camera point", {0, 0, 5}, true, 1.0f},
    {"1.5 lines ahead", {0, 0, 8}, true, 0.5f},
    {"1.5 lines behind", {0, 0, 2}, true, 0.5f},
    {"on the edge ahead", {0, 0, 11}, true, 0.0f},
    {"on the edge behind", {0, 0, -1}, true, 0.0f},
    {"a quarter line beyond", {0, 0, 11.5f}, false, -1.0f / 12.0f},
    {"far to the side and above: only z counts", {40, -30, 8}, true, 0.5f},
};

TEST(PlayerLinesRange, MeasuresLinesAlongZFromTheCameraPoint) {
  SessionPack pack;
  const auto& range = pack.Asset<GameLogic::Data::PlayerLinesRange>("data/lines_range");
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(range.IsInRange(c.lookPoint), c.inRange);
    EXPECT_NEAR(range.Range(c.lookPoint), c.range, 1e-6f);
  }
}

TEST(PlayerLinesRange, ARangeOfNoLengthHoldsOnlyTheCameraDepth) {
  SessionPack pack;
  const auto& range = pack.Asset<GameLogic::Data::PlayerLinesRange>("data/zero_lines_range");
  EXPECT_TRUE(range.IsInRange({0, 0, 5}));
  EXPECT_EQ(range.Range({0, 0, 5}), 1.0f);
  EXPECT_FALSE(range.IsInRange({0, 0, 5.5f}));
  // With no length to divide by, any other depth gives a plain -1.
  EXPECT_EQ(range.Range({0, 0, 5.5f}), -1.0f);
}

TEST(PlayerLinesRange, ReadsTheCameraPointWhereItIsNow) {
  SessionPack pack;
  const auto& range = pack.Asset<GameLogic::Data::PlayerLinesRange>("data/lines_range");
  const engine::Vec3 look(0, 0, 14);
  EXPECT_FALSE(range.IsInRange(look));
  auto& camera = pack.Asset<GameCore::Variables::TransformVariable>("variables/camera_point");
  // The look point was 9 away from z = 5; now it is 3 away, within the 6.
  camera.Value()->GetTransform().SetPosition(engine::Vec3(0, 4, 11));
  EXPECT_TRUE(range.IsInRange(look));
  EXPECT_NEAR(range.Range(look), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace session_test
