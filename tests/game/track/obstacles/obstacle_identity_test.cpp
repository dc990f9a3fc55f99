/*
 * Checks how an obstacle reports its state: SetState stores the flag and then runs the list for
 * that state, whether or not the flag changed. The listeners are commands, some from the template
 * and some inserted by the tests, and their traces show that they ran and in which order.
 */
#include "game/track/obstacles/obstacle_identity.h"

#include <gtest/gtest.h>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
using GameLogic::Components::ObstacleIdentity;

TEST(ObstacleIdentity, EverySetStateAnnouncesItselfEvenWithoutAChange) {
  ZonesWorld w;
  ObstacleIdentity& obstacle = ZonesWorld::Part<ObstacleIdentity>(w.Place("templates/obstacles/announcing"));
  ActionBaseObjectCommand byCode([&] { w.world.PerWorld<Journal>().lines.push_back("code"); });
  obstacle.OnBecomeDangerous().Insert(&byCode);
  EXPECT_TRUE(obstacle.IsSafe()) << "the designer value is the initial state";

  struct Step {
    bool set;
    Lines said;
  };
  // The second false in a row changes nothing, yet its list must run again. The journal is emptied
  // at each step, so lines do not pile up.
  const Step steps[] = {
      {true, {"safe Obstacle"}},
      {false, {"code", "dangerous Obstacle"}},  // newest first: the code subscriber joined last
      {false, {"code", "dangerous Obstacle"}},
      {true, {"safe Obstacle"}},
  };
  for (const Step& step : steps) {
    obstacle.SetState(step.set);
    EXPECT_EQ(obstacle.IsSafe(), step.set);
    EXPECT_EQ(w.TakeJournal(), step.said);
  }
  w.ExpectNoErrors();
}

TEST(ObstacleIdentity, TheStateIsSetBeforeTheListRuns) {
  ZonesWorld w;
  ObstacleIdentity& obstacle = ZonesWorld::Part<ObstacleIdentity>(w.Place("templates/obstacles/announcing"));
  // Starts true so that only a command that runs and sees the new state can turn it false.
  bool seen = true;
  ActionBaseObjectCommand look([&] { seen = obstacle.IsSafe(); });
  obstacle.OnBecomeDangerous().Insert(&look);
  obstacle.SetState(false);
  EXPECT_FALSE(seen);
}

TEST(ObstacleIdentity, EachObstacleKeepsItsOwnState) {
  ZonesWorld w;
  ObstacleIdentity& one = ZonesWorld::Part<ObstacleIdentity>(w.Place("templates/obstacles/announcing"));
  ObstacleIdentity& other = ZonesWorld::Part<ObstacleIdentity>(w.Place("templates/obstacles/announcing"));
  // Both obstacles come from one template, so a state kept with the template would change the
  // other one too.
  one.SetState(false);
  EXPECT_FALSE(one.IsSafe());
  EXPECT_TRUE(other.IsSafe());
}

}  // namespace
}  // namespace zones_test
