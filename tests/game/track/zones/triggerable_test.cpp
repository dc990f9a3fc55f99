/*
 * Moves colliders in and out of trigger zones and reads from the world's journal what the zones
 * ran. Probe commands in the templates write a line with their name and the zone's target, so one
 * comparison checks order, count and target. A move takes effect with the next frame, so each step
 * sets a position, runs frames and then takes the journal. The tests cover racers that can or
 * cannot move, colliders without identity, and a zone with a missing command.
 */
#include "game/track/zones/triggerable.h"

#include <gtest/gtest.h>

#include "game/core/commands/action_command.h"
#include "game/players/jumping/player_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameLogic::Components::PlayerIdentity;
using GameLogic::Components::Triggerable;

// GoogleTest builds a new fixture for each test, so the world and its journal start empty. Racers
// are placed at kAway, outside the zones at the origin.
struct TriggerableTest : testing::Test {
  engine::SceneObject& Racer(bool canMove) {
    engine::SceneObject& racer = w.Place("templates/racer");
    ZonesWorld::Part<PlayerIdentity>(racer).CanMove().SetValue(canMove);
    return racer;
  }
  ZonesWorld w;
};

TEST_F(TriggerableTest, EntryRunsTheCommandsInOrderThenTheCodeSubscribersNewestFirst) {
  Triggerable& zone = ZonesWorld::Part<Triggerable>(w.Place("templates/zones/entry", engine::Vec3(0.0f)));
  // The target's name is read when the command runs, not here, so "first Body" also shows that the
  // target is set before the subscribers are called. The zone is handed the address of this local,
  // which has to outlive the frames below.
  GameCore::Commands::ActionCommand first([&] { w.world.PerWorld<Journal>().lines.push_back("first " + TargetName(zone)); });
  GameCore::Commands::ActionCommand second([&] { w.world.PerWorld<Journal>().lines.push_back("second"); });
  zone.OnEnter().Insert(&first);
  zone.OnEnter().Insert(&second);
  engine::SceneObject& racer = Racer(true);
  w.Frames(1);
  // The racer is still away, so nothing may have fired before the move.
  EXPECT_TRUE(w.TakeJournal().empty());

  ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
  w.Frames(1);
  // The template's own commands a and b come first in their order; of the subscribers, the one
  // inserted last runs first.
  EXPECT_EQ(w.TakeJournal(), (Lines{"a Body", "b Body", "second", "first Body"}));
  w.Frames(3);
  EXPECT_TRUE(w.TakeJournal().empty()) << "staying inside is no new entry";

  ZonesWorld::MoveTo(racer, kAway);
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"x Body"}));
  // Leaving ran the exit command but did not clear the target: it is still the racer's collider.
  EXPECT_EQ(zone.Target(), ZonesWorld::Part<PlayerIdentity>(racer).Object().GetComponent<engine::Collider>());
  w.ExpectNoErrors();
}

TEST_F(TriggerableTest, AKnockedOutRacerPassesThroughWithoutFiringOrBecomingTheTarget) {
  Triggerable& zone = ZonesWorld::Part<Triggerable>(w.Place("templates/zones/entry", engine::Vec3(0.0f)));
  engine::SceneObject& moving = Racer(true);
  moving.SetName("Moving");
  ZonesWorld::MoveTo(moving, engine::Vec3(0.0f));
  w.Frames(1);
  engine::Collider* movingBody = zone.Target();
  ASSERT_NE(movingBody, nullptr);
  // Drops the lines of the first racer's entry, so that the check below sees just what the second
  // one causes.
  w.TakeJournal();

  engine::SceneObject& knockedOut = Racer(false);
  ZonesWorld::MoveTo(knockedOut, engine::Vec3(0.0f));
  w.Frames(1);
  ZonesWorld::MoveTo(knockedOut, kAway);
  w.Frames(1);
  EXPECT_TRUE(w.TakeJournal().empty()) << "neither its entry nor its exit runs anything";
  EXPECT_EQ(zone.Target(), movingBody);
}

TEST_F(TriggerableTest, OnlyAZoneForAnyColliderIsFiredByOneWithoutIdentity) {
  struct Case {
    const char* zone;
    Lines expected;
  };
  const Case cases[] = {
      {"templates/zones/entry", {}},
      {"templates/zones/any_collider", {"a Stone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // A separate world for each case, so a zone or stone from the case before cannot add lines.
    ZonesWorld fresh;
    fresh.Place(c.zone, engine::Vec3(0.0f));
    engine::SceneObject& stone = fresh.Place("templates/stone");
    ZonesWorld::MoveTo(stone, engine::Vec3(0.0f));
    fresh.Frames(1);
    EXPECT_EQ(fresh.TakeJournal(), c.expected);
  }
}

TEST_F(TriggerableTest, AZoneForAnyColliderIsFiredByAKnockedOutRacerToo) {
  w.Place("templates/zones/any_collider", engine::Vec3(0.0f));
  engine::SceneObject& racer = Racer(false);
  ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
  w.Frames(1);
  // Same racer state as in the pass-through test above, but this zone does not ask for an identity
  // that can move.
  EXPECT_EQ(w.TakeJournal(), (Lines{"a Body"}));
}

TEST_F(TriggerableTest, AnUnsetCommandIsReportedNamingTheZoneAndEndsThatEntry) {
  Triggerable& zone = ZonesWorld::Part<Triggerable>(w.Place("templates/zones/unset_command", engine::Vec3(0.0f)));
  int subscribers = 0;
  GameCore::Commands::ActionCommand count([&] { ++subscribers; });
  zone.OnEnter().Insert(&count);
  engine::SceneObject& racer = Racer(true);
  ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"a Body"}));
  // Command numbers count from 0: command 0 wrote "a Body", command 1 is the unset one, and the
  // entry ended there, before the subscribers had their turn.
  EXPECT_EQ(subscribers, 0);
  EXPECT_TRUE(w.sink->Contains("Triggerable on 'BrokenZone': command 1 is not set"));
}

}  // namespace
}  // namespace zones_test
