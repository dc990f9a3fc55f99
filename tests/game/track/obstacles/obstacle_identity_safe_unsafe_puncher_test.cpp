/*
 * Drives a puncher frame by frame and watches the obstacle it acts on. A punch waits 20 frames,
 * makes the ObstacleIdentity dangerous for 40 and then makes it safe, which runs the become-safe
 * list, where the fixture's command counts the calls. A new punch replaces the pulse under way.
 */
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"

#include <gtest/gtest.h>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
using GameLogic::Components::ObstacleIdentity;
using GameLogic::Components::ObstacleIdentitySafeUnsafePuncher;

// The pulse template: dangerous from 0.5 s after the punch, for 1 s (20 and 40 frames).
struct Pulse : testing::Test {
  Pulse()
      : obstacle(w.Place("templates/obstacles/pulse")),
        identity(ZonesWorld::Part<ObstacleIdentity>(obstacle)),
        puncher(ZonesWorld::Part<ObstacleIdentitySafeUnsafePuncher>(obstacle)) {
    identity.OnBecomeSafe().Insert(&countSafe);
  }
  // Comes first because members are initialised in declaration order and the three references are
  // taken from it.
  ZonesWorld w;
  engine::SceneObject& obstacle;
  ObstacleIdentity& identity;
  ObstacleIdentitySafeUnsafePuncher& puncher;
  int safeCalls = 0;
  ActionBaseObjectCommand countSafe{[this] { ++safeCalls; }};
};

TEST_F(Pulse, APunchKeepsTheStateTurnsDangerousThenSafe) {
  puncher.Punch();
  w.Frames(19);
  EXPECT_TRUE(identity.IsSafe());
  w.Frames(1);
  EXPECT_FALSE(identity.IsSafe());
  w.Frames(39);
  EXPECT_FALSE(identity.IsSafe());
  w.Frames(1);
  EXPECT_TRUE(identity.IsSafe());
  EXPECT_EQ(safeCalls, 1);
  w.ExpectNoErrors();
}

TEST_F(Pulse, ASecondPunchWithinTheSafeTimeMakesOnePulseTimedFromIt) {
  puncher.Punch();
  w.Frames(10);
  // The pulse now counts from frame 10: dangerous at frame 30 instead of 20, and safe at 70
  // instead of 60.
  puncher.Punch();
  w.Frames(19);
  EXPECT_TRUE(identity.IsSafe()) << "0.5 s after the first punch";
  w.Frames(1);
  EXPECT_FALSE(identity.IsSafe());
  w.Frames(40);
  EXPECT_TRUE(identity.IsSafe());
  EXPECT_EQ(safeCalls, 1);
}

TEST_F(Pulse, APunchDuringTheDangerKeepsItDangerousUntilTheNewPulseEnds) {
  puncher.Punch();
  w.Frames(30);
  // The running pulse would have ended at frame 60. The new one ends at 30 + 60 = 90, and its
  // opening wait leaves the danger as it is.
  puncher.Punch();
  w.Frames(59);
  EXPECT_FALSE(identity.IsSafe());
  w.Frames(1);
  EXPECT_TRUE(identity.IsSafe());
}

TEST_F(Pulse, CancelPunchEndsThePulseSafeAndAnnouncesEvenWhenNotPulsing) {
  puncher.CancelPunch();
  EXPECT_EQ(safeCalls, 1);
  puncher.Punch();
  w.Frames(25);
  puncher.CancelPunch();
  EXPECT_TRUE(identity.IsSafe());
  w.Frames(100);
  EXPECT_EQ(safeCalls, 2) << "the cancelled pulse never comes back";
}

TEST_F(Pulse, DisablingThePuncherStopsThePulseWhereItIs) {
  puncher.Punch();
  w.Frames(25);
  puncher.SetEnabled(false);
  w.Frames(100);
  EXPECT_FALSE(identity.IsSafe());
  // Disabling sets no state, unlike CancelPunch, so the danger begun at frame 20 stays and the
  // become-safe list is not run.
  EXPECT_EQ(safeCalls, 0);
}

}  // namespace
}  // namespace zones_test
