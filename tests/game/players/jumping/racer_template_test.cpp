// The fixture pack's racer template as designers build it: a base object on the root, and on
// its Body child the collider, PlayerIdentity, Jumpable and a MouseUpDownListener whose up list
// holds the JumpCommand asset.
#include <gtest/gtest.h>

#include "tests/game/players/jumping/racer_fixture.h"

namespace GameLogic::Components {
namespace {

using racer_test::kCadenceFrames;
using racer_test::kColliderFrames;
using racer_test::kDistance;
using racer_test::kJumpFrames;
using racer_test::Racer;
using racer_test::RacerScene;

TEST(RacerTemplate, TheFixturePackIsClean) {
  RacerScene s;
  for (const engine::ContentError& problem : s.library->ValidatePack()) ADD_FAILURE() << problem.Line();
}

TEST(RacerTemplate, HopsOneLinePerReleaseOfThePointer) {
  RacerScene s;
  const engine::Vec3 start(-1.5f, 0.0f, 10.0f);
  Racer racer = s.Place("templates/racer", start);
  ASSERT_NE(racer.collider, nullptr);
  ASSERT_EQ(racer.collider->Object().Name(), "Body");
  racer.SetCanMove(true);  // the round starts

  for (int line = 1; line <= 4; ++line) {
    SCOPED_TRACE(testing::Message() << "line " << line);
    s.Tap();
    EXPECT_EQ(racer.jumpable->Jumps(), line);
    EXPECT_FALSE(racer.collider->Enabled());
    s.Frames(kColliderFrames - 1);
    EXPECT_FALSE(racer.collider->Enabled());
    s.Frames(1);
    EXPECT_TRUE(racer.collider->Enabled());
    s.Frames(kJumpFrames - kColliderFrames);
    EXPECT_EQ(racer.Position(), start + engine::Vec3(0.0f, 0.0f, kDistance * static_cast<float>(line)));
  }
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 0);
}

TEST(RacerTemplate, TappingEveryFrameHopsAtTheFastestCadence) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", engine::Vec3(0.0f));
  racer.SetCanMove(true);
  // A jump is allowed again in the delayed calls of its 60% frame; the next frame's tap takes it.
  const int period = kCadenceFrames + 1;
  const int taps = 4 * period;
  for (int i = 0; i < taps; ++i) s.Tap();
  EXPECT_EQ(racer.jumpable->Jumps(), 4);
  s.Frames(kJumpFrames);
  EXPECT_EQ(racer.Position(), engine::Vec3(0.0f, 0.0f, 4.0f * kDistance));
}

}  // namespace
}  // namespace GameLogic::Components
