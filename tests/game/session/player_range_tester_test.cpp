/*
 * Checks a component that logs whether its own position is in range, first without delay and then
 * after each second of game time. Position and time scale are changed between frames to show that
 * each test uses the current place and that the wait stops with the game clock.
 */
#include "game/session/player_range_tester.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

constexpr const char* kIn = "<color=blue>IN RANGE</color>";
constexpr const char* kOut = "<color=red>NOT IN RANGE</color>";

TEST(PlayerRangeTester, LogsItsRangeAtOnceAndThenOnceASecondOfGameTime) {
  SessionPack pack;
  const engine::Template* probe = pack.library->FindTemplate("templates/range_probe");
  ASSERT_NE(probe, nullptr);
  engine::SceneObject& tester = pack.library->Instantiate(*probe, nullptr, engine::Vec3(0, 0, 8), engine::IdentityQuat());
  pack.Frames(1);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Info, kIn), 1) << "the first test is due without delay";

  tester.GetTransform().SetPosition(engine::Vec3(0, 0, 20));
  // Frames last a quarter of a second, so with the first one this makes 0.75 s and the next frame
  // completes the second.
  pack.Frames(2);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Info, kOut), 0) << "not a second since its creation yet";
  pack.Frames(1);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Info, kOut), 1) << "a second after its creation";
  pack.world.Time().SetTimeScale(0.0f);
  pack.Frames(8);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Info, kOut), 1) << "game time stands still";
  pack.world.Time().SetTimeScale(1.0f);
  // Four quarter-second frames at normal speed make up the next full second.
  pack.Frames(4);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Info, kOut), 2);
  EXPECT_EQ(pack.sink->entries.back().context, "RangeProbe");
}

}  // namespace
}  // namespace session_test
