/*
 * Checks when a blinking obstacle changes state. The switcher drives the ObstacleIdentity, whose
 * two lists run the commands of a SwitchLog; these note the game time and the new state, and
 * ExpectSwitches compares the notes at the end. The templates stay safe for 2 s and dangerous for
 * 1 s, with 0.5 s added to the first period.
 */
#include "game/track/obstacles/obstacle_safe_switcher.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
using GameLogic::Components::ObstacleIdentity;

struct Switch {
  double time;
  bool safe;
};

// The obstacle's switches with the game time of each.
struct SwitchLog {
  SwitchLog(engine::World& world, ObstacleIdentity& identity) : world(world) {
    identity.OnBecomeSafe().Insert(&toSafe);
    identity.OnBecomeDangerous().Insert(&toDangerous);
  }
  void ExpectSwitches(const std::vector<Switch>& expected) const {
    // A fatal failure leaves only this function, before the loop could read past the end of a
    // shorter log.
    ASSERT_EQ(switches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(switches[i].time, expected[i].time, 1e-4) << "switch " << i;
      EXPECT_EQ(switches[i].safe, expected[i].safe) << "switch " << i;
    }
  }
  engine::World& world;
  std::vector<Switch> switches;
  // The commands capture the address of this log, so it has to stay where it was constructed.
  ActionBaseObjectCommand toSafe{[this] { switches.push_back({world.Time().GameTime(), true}); }};
  ActionBaseObjectCommand toDangerous{[this] { switches.push_back({world.Time().GameTime(), false}); }};
};

TEST(ObstacleSafeSwitcher, TheFirstPeriodCarriesTheStartDelayAndLaterOnesAreExact) {
  ZonesWorld w;
  engine::SceneObject& obstacle = w.Place("templates/obstacles/blinking");
  SwitchLog log(w.world, ZonesWorld::Part<ObstacleIdentity>(obstacle));
  w.Frames(240);  // 6 s
  // The delay goes into the first period: 2 + 0.5 = 2.5, then 2.5 + 1 = 3.5 and 3.5 + 2 = 5.5. The
  // next switch, at 6.5 s, lies beyond the 6 s played.
  log.ExpectSwitches({{2.5, false}, {3.5, true}, {5.5, false}});
  w.ExpectNoErrors();
}

TEST(ObstacleSafeSwitcher, AnObstacleStartingDangerousFirstWaitsItsDangerousTime) {
  ZonesWorld w;
  engine::SceneObject& obstacle = w.Place("templates/obstacles/blinking_from_danger");
  SwitchLog log(w.world, ZonesWorld::Part<ObstacleIdentity>(obstacle));
  w.Frames(200);  // 5 s
  log.ExpectSwitches({{1.5, true}, {3.5, false}, {4.5, true}});
}

TEST(ObstacleSafeSwitcher, DisablingHoldsTheStateAndEnablingStartsAFreshFirstPeriod) {
  ZonesWorld w;
  engine::SceneObject& obstacle = w.Place("templates/obstacles/blinking");
  ObstacleIdentity& identity = ZonesWorld::Part<ObstacleIdentity>(obstacle);
  SwitchLog log(w.world, identity);
  w.Frames(120);  // 3 s: dangerous since 2.5 s
  // Left running, the obstacle would turn safe at 3.5 s. It is off for 200 frames, from 3 s to 8
  // s, and the time already spent in danger is not credited afterwards.
  obstacle.SetActive(false);
  w.Frames(200);
  EXPECT_FALSE(identity.IsSafe()) << "left as it was";
  obstacle.SetActive(true);  // at 8 s: dangerous 1 s plus the 0.5 s delay
  w.Frames(100);
  log.ExpectSwitches({{2.5, false}, {9.5, true}});
}

TEST(ObstacleSafeSwitcher, StopWorkerEndsTheBlinking) {
  ZonesWorld w;
  engine::SceneObject& obstacle = w.Place("templates/obstacles/blinking");
  SwitchLog log(w.world, ZonesWorld::Part<ObstacleIdentity>(obstacle));
  w.Frames(120);
  // The danger would end at 3.5 s; the 5 s played after the stop must add no switch to the log.
  ZonesWorld::Part<GameLogic::Components::ObstacleSafeSwitcher>(obstacle).StopWorker();
  w.Frames(200);
  log.ExpectSwitches({{2.5, false}});
}

}  // namespace
}  // namespace zones_test
