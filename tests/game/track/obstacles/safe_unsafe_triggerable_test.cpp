/*
 * Checks which command lists a zone runs when a collider enters it. The zone first notes its
 * target, then runs its plain list if the target is a racer that can move, and then the list for
 * the current state of its ObstacleIdentity. In the journal these lines begin with a for the plain
 * list, s for safe and d for dangerous. A change of state makes the zone meet whoever is already
 * inside once more.
 */
#include "game/track/obstacles/safe_unsafe_triggerable.h"

#include <gtest/gtest.h>

#include "game/players/jumping/player_identity.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameLogic::Components::ObstacleIdentity;
using GameLogic::Components::PlayerIdentity;
using GameLogic::Components::SafeUnsafeTriggerable;

struct SafeUnsafe : testing::Test {
  // Moves `what` into the zone at the origin and back out, one frame each.
  Lines Visit(engine::SceneObject& what) {
    ZonesWorld::MoveTo(what, engine::Vec3(0.0f));
    w.Frames(1);
    ZonesWorld::MoveTo(what, kAway);
    w.Frames(1);
    return w.TakeJournal();
  }
  ZonesWorld w;
};

TEST_F(SafeUnsafe, TheStateListRunsForEveryColliderAndThePlainListOnlyForMovableRacers) {
  engine::SceneObject& obstacle = w.Place("templates/obstacles/pulse", engine::Vec3(0.0f));
  ObstacleIdentity& identity = ZonesWorld::Part<ObstacleIdentity>(obstacle);
  SafeUnsafeTriggerable& zone = ZonesWorld::Part<SafeUnsafeTriggerable>(obstacle);
  engine::SceneObject& racer = w.Place("templates/racer");
  engine::SceneObject& stone = w.Place("templates/stone");

  EXPECT_EQ(Visit(racer), (Lines{"a Body", "s Body"}));
  EXPECT_EQ(Visit(stone), (Lines{"s Stone"}));
  EXPECT_EQ(zone.Target(), stone.GetComponent<engine::Collider>()) << "the target is set before the racer check";

  identity.SetState(false);
  // A racer that cannot move is treated like the stone: the state list runs for it, the plain list
  // does not.
  ZonesWorld::Part<PlayerIdentity>(racer).CanMove().SetValue(false);
  EXPECT_EQ(Visit(racer), (Lines{"d Body"}));
  ZonesWorld::Part<PlayerIdentity>(racer).CanMove().SetValue(true);
  EXPECT_EQ(Visit(racer), (Lines{"a Body", "d Body"}));
  w.ExpectNoErrors();
}

TEST_F(SafeUnsafe, TurningDangerousMeetsARacerAlreadyInsideAgain) {
  w.Place("templates/obstacles/blinking", engine::Vec3(0.0f));  // dangerous at 2.5 s
  engine::SceneObject& racer = w.Place("templates/racer");
  w.Frames(40);
  ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"a Body", "s Body"}));
  // 40 + 1 + 59 = 100 frames make 2.5 s. The switch restarts the zone's collider, but physics has
  // already run in this frame, so the racer's new entry is reported in the next one.
  w.Frames(59);  // 2.5 s: the switch, after this frame's physics step
  EXPECT_TRUE(w.TakeJournal().empty());
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"a Body", "d Body"}));
}

TEST_F(SafeUnsafe, SwitchingCollidersFollowsTheState) {
  engine::SceneObject& obstacle = w.Place("templates/obstacles/swapping");
  ObstacleIdentity& identity = ZonesWorld::Part<ObstacleIdentity>(obstacle);
  auto enabled = [&](const char* child) {
    return obstacle.GetTransform().Find(child)->Object().GetComponent<engine::Collider>()->Enabled();
  };
  // Both directions are switched explicitly, so the check does not depend on how the template
  // leaves the two colliders.
  identity.SetState(false);
  EXPECT_FALSE(enabled("Safe"));
  EXPECT_TRUE(enabled("Unsafe"));
  identity.SetState(true);
  EXPECT_TRUE(enabled("Safe"));
  EXPECT_FALSE(enabled("Unsafe"));
}

TEST_F(SafeUnsafe, AZoneWithoutItsObstacleIsReportedAtTheEntry) {
  w.Place("templates/obstacles/no_identity", engine::Vec3(0.0f));
  engine::SceneObject& racer = w.Place("templates/racer");
  // The plain list needs no obstacle and still runs. Only the state list is lost, and the error
  // names the object to mend.
  EXPECT_EQ(Visit(racer), (Lines{"a Body"}));
  EXPECT_TRUE(w.sink->Contains("SafeUnsafeTriggerable on 'Unset': _identity is not set"));
}

TEST_F(SafeUnsafe, AZoneDestroyedBeforeItsObstacleLeavesTheObstacleLists) {
  engine::SceneObject& obstacle = w.Place("templates/obstacles/blinking");
  ObstacleIdentity& identity = ZonesWorld::Part<ObstacleIdentity>(obstacle);
  w.world.Destroy(ZonesWorld::Part<SafeUnsafeTriggerable>(obstacle));
  w.Frames(1);
  identity.SetState(false);  // would restart a destroyed zone's collider
  // Each state has a list of its own, so both are run: a subscription left in either would reach
  // the destroyed zone.
  identity.SetState(true);
  w.ExpectNoErrors();
}

}  // namespace
}  // namespace zones_test
