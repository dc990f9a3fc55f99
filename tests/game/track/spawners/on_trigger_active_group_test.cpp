/*
 * Moves racers into a trigger zone and checks whether the bridge below it becomes active. Crossing
 * sets up the zone and carries out the entry, and the tests vary who enters and whether that racer
 * can move. The last test covers a zone object that lacks its trigger, which is logged on
 * placement.
 */
#include "game/track/spawners/on_trigger_active_group.h"

#include <gtest/gtest.h>

#include "game/players/jumping/player_identity.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

// The zone is placed in the initialiser list and the bridge is then looked up below it, so zone
// must stay declared before bridge.
struct Crossing {
  explicit Crossing(SpawnersPack& pack)
      : pack(pack), zone(pack.Place("templates/reveal")), bridge(zone.GetTransform().Find("Bridge")->Object()) {}
  // A racer of the template placed away from the zone, then moved into it for a frame.
  engine::SceneObject& Enter(const char* racer, bool canMove = true) {
    engine::SceneObject& placed = pack.Place(racer, engine::Vec3(0.0f, 0.0f, 20.0f));
    // Set before any frame runs, so the racer already has this state when the zone meets it.
    Base(placed).Component<PlayerIdentity>()->CanMove().SetValue(canMove);
    // This frame passes with the racer still 20 units away, so the move that follows is an arrival
    // from outside.
    pack.Frames(1);
    placed.GetTransform().SetPosition(engine::Vec3(0.0f));
    pack.Frames(1);
    return placed;
  }
  SpawnersPack& pack;
  engine::SceneObject& zone;
  engine::SceneObject& bridge;
};

TEST(OnTriggerActiveGroup, RevealsItsTargetWhenTheHumanPlayerEntersTheZone) {
  SpawnersPack pack;
  Crossing crossing(pack);
  engine::SceneObject& player = crossing.Enter("templates/racers/player");
  EXPECT_TRUE(crossing.bridge.ActiveSelf());

  player.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 20.0f));
  // Frames run after the move out, because the zone notices a racer's position as the world steps,
  // not when it is set.
  pack.Frames(2);
  EXPECT_TRUE(crossing.bridge.ActiveSelf()) << "leaving the zone hides nothing";
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(OnTriggerActiveGroup, AnOpponentOrAKnockedOutPlayerRevealsNothing) {
  struct Case {
    const char* name;
    const char* racer;
    bool canMove;
  };
  // Each case differs from the successful entry above in one condition: the kind of racer, or its
  // ability to move.
  const Case cases[] = {
      {"a computer opponent", "templates/racers/opponent", true},
      {"the player knocked out", "templates/racers/player", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnersPack pack;
    Crossing crossing(pack);
    crossing.Enter(c.racer, c.canMove);
    EXPECT_FALSE(crossing.bridge.ActiveSelf());
    EXPECT_EQ(pack.Errors(), 0);
  }
}

TEST(OnTriggerActiveGroup, WithoutAZoneOnItsBaseObjectItIsReportedAsItInitialises) {
  SpawnersPack pack;
  pack.Place("templates/reveal_without_zone");
  EXPECT_EQ(pack.Errors(), 1);
  EXPECT_TRUE(pack.sink->Contains("OnTriggerActiveGroup on 'NoZone': the base object's Triggerable is not set"));
}

}  // namespace
}  // namespace GameLogic::Components
