// The zone commands on racers entering fixture zones.
#include <gtest/gtest.h>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameLogic::Components::Jumpable;
using GameLogic::Components::ObstacleIdentity;
using GameLogic::Components::PlayerIdentity;
using GameLogic::Components::Triggerable;

// The tests place zones from templates, move racers into them and read the journal or the objects'
// state. Taking the journal empties it, so a check covers what happened since the one before.
struct TriggerCommands : testing::Test {
  // The id tells the player from the opponents: the player-only sound plays for 0, the default,
  // and stays silent for 3.
  engine::SceneObject& Racer(const char* name, int id = 0) {
    engine::SceneObject& racer = w.Place("templates/racer");
    racer.SetName(name);
    ZonesWorld::Part<PlayerIdentity>(racer).PlayerID().SetValue(id);
    return racer;
  }
  // The frame after the move lets the zone notice the racer, so the effect of the entry can be
  // checked right away. It counts towards the elapsed time.
  void Enter(engine::SceneObject& racer, const engine::Vec3& at = engine::Vec3(0.0f)) {
    ZonesWorld::MoveTo(racer, at);
    w.Frames(1);
  }
  static float Y(const engine::SceneObject& o) { return o.GetTransform().Position().y; }
  ZonesWorld w;
};

TEST_F(TriggerCommands, APunchRunsOneAtATimePerZoneThenItsAfterCommand) {
  engine::SceneObject& pad = w.Place("templates/zones/punch", engine::Vec3(0.0f));
  Triggerable& zone = ZonesWorld::Part<Triggerable>(pad);
  Enter(Racer("First"));
  EXPECT_TRUE(zone.isPunching);
  w.Frames(4);
  // The zone is still punching, so this entry must not restart the punch. After the first entry
  // come 4 + 1 + 14 = 19 frames without a line, and the 20th brings it; a restart would have
  // delayed it by five frames.
  Enter(Racer("Second"));
  w.Frames(14);  // 0.5 s after the first punch began counting
  EXPECT_TRUE(w.TakeJournal().empty());
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"after_punch PunchPad"})) << "one punch, its command on the zone's object";
  EXPECT_FALSE(zone.isPunching);
  EXPECT_EQ(pad.GetTransform().Position(), engine::Vec3(0.0f)) << "a punch returns to where it started";
  w.ExpectNoErrors();
}

TEST_F(TriggerCommands, AZoneDestroyedMidPunchIsNotCalledBack) {
  engine::SceneObject& pad = w.Place("templates/zones/punch", engine::Vec3(0.0f));
  Enter(Racer("First"));
  // Only the zone component goes, the pad stays. The 40 frames that follow are twice what a punch
  // needs to reach its after command, so a callback still pending would show in the journal or as
  // an error.
  w.world.Destroy(ZonesWorld::Part<Triggerable>(pad));
  w.Frames(40);
  EXPECT_TRUE(w.TakeJournal().empty());
  w.ExpectNoErrors();
}

TEST_F(TriggerCommands, TheSoundThrottleIsSharedByEveryZoneOfTheAsset) {
  w.Place("templates/zones/sound", engine::Vec3(0.0f)).SetName("A");
  w.Place("templates/zones/sound", engine::Vec3(5.0f, 0.0f, 0.0f)).SetName("B");
  engine::SceneObject& one = Racer("One");
  engine::SceneObject& two = Racer("Two");
  w.Frames(40);  // clear of the start of the clock
  Enter(one);
  w.Frames(11);
  // Zone B has never played, so its silence shows that the time of the last play is kept for the
  // asset, not for the zone. After 12 frames, 0.3 s, a play is still refused; after 12 + 8 + 2 =
  // 22 frames, 0.55 s, it is allowed again.
  Enter(two, engine::Vec3(5.0f, 0.0f, 0.0f));  // 0.3 s later
  EXPECT_EQ(w.TakeJournal(), (Lines{"play A"}));
  w.Frames(8);
  Enter(one, kAway);
  Enter(one);  // 0.55 s after the last play
  EXPECT_EQ(w.TakeJournal(), (Lines{"play A"}));
}

TEST_F(TriggerCommands, APlayerOnlySoundIgnoresTheOpponents) {
  w.Place("templates/zones/player_sound", engine::Vec3(0.0f));
  Enter(Racer("Opponent", 3));
  EXPECT_TRUE(w.TakeJournal().empty());
  Enter(Racer("Player", 0));
  EXPECT_EQ(w.TakeJournal(), (Lines{"play PlayerSoundZone"}));
}

TEST_F(TriggerCommands, ChangingScaleMidJumpStopsTheArcAndDropsTheRacerToItsLine) {
  engine::SceneObject& racer = Racer("Racer");
  Jumpable& jumpable = ZonesWorld::Part<Jumpable>(racer);
  jumpable.SetStartPoint(engine::Vec3(0.0f, 0.0f, -3.0f));
  ZonesWorld::MoveTo(racer, engine::Vec3(0.0f, 0.0f, -3.0f));
  w.Place("templates/zones/change_scale", engine::Vec3(0.0f, 0.5f, -2.0f));
  jumpable.Jump();  // lands on z = -1 in 20 frames; the collider is back after 4
  w.Frames(7);
  ASSERT_TRUE(w.TakeJournal().empty());
  const engine::Vec3 hit = racer.GetTransform().Position();
  ASSERT_GT(hit.y, 0.1f) << "in the air when it meets the ring";
  w.Frames(8);  // 0.2 s
  EXPECT_NEAR(Y(racer), 0.0f, 1e-4f) << "back to the start line's height";
  EXPECT_NEAR(racer.GetTransform().Position().z, hit.z, 0.05f) << "the arc stopped where it was";
  EXPECT_EQ(racer.GetTransform().LocalScale(), engine::Vec3(0.5f));
  // Twice the length of the whole jump, so end commands that were still scheduled after the stop
  // would have run by now.
  w.Frames(40);
  EXPECT_TRUE(w.TakeJournal().empty()) << "the jump's end commands never run";
}

TEST_F(TriggerCommands, TheHeightFollowsTheTouchPointForItsTimeAndThePointGoesSoonAfter) {
  engine::SceneObject& ramp = w.Place("templates/zones/ramp", engine::Vec3(0.0f, 0.2f, 0.0f));
  engine::SceneObject& racer = Racer("Racer");
  Enter(racer, engine::Vec3(0.0f, -0.3f, 0.0f));
  EXPECT_NEAR(Y(racer), 0.2f, 1e-4f);
  // Moving the ramp tells following from a single snap: a racer merely lifted at the entry would
  // stay at 0.2.
  ramp.GetTransform().SetPosition(engine::Vec3(0.0f, 0.5f, 0.0f));
  w.Frames(1);
  EXPECT_NEAR(Y(racer), 0.5f, 1e-4f) << "the point rides with the ramp";
  w.Frames(7);  // 0.2 s
  ramp.GetTransform().SetPosition(engine::Vec3(0.0f, 0.9f, 0.0f));
  w.Frames(1);
  EXPECT_NEAR(Y(racer), 0.5f, 1e-4f) << "the follow is over";
  // The point outlives the follow for a moment: the racer has already stopped following, yet the
  // point is removed one frame later.
  EXPECT_NE(ramp.GetTransform().Find("FollowHeightPoint"), nullptr);
  w.Frames(1);  // 0.24 s have passed
  EXPECT_EQ(ramp.GetTransform().Find("FollowHeightPoint"), nullptr);
  w.ExpectNoErrors();
}

TEST_F(TriggerCommands, MovingCarryingAndSpawningAct) {
  struct Case {
    const char* zone;
    engine::Vec3 zoneMoveTo;  // where the zone goes right after the entry
    engine::Vec3 racerAfter;  // where the racer is half a second later
    const char* child;        // what the zone holds then
  };
  const Case cases[] = {
      {"templates/zones/move", engine::Vec3(0.0f), engine::Vec3(0.0f, 1.0f, 0.0f), nullptr},
      {"templates/zones/carrier", engine::Vec3(2.0f, 0.0f, 0.0f), engine::Vec3(2.0f, 0.0f, 0.0f), "FollowPoint"},
      {"templates/zones/spawner", engine::Vec3(0.0f, 0.0f, 3.0f), engine::Vec3(0.0f), "Stone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // The zones of all cases sit at the origin, so in a shared world one racer could set off
    // several of them.
    ZonesWorld fresh;
    engine::SceneObject& zone = fresh.Place(c.zone, engine::Vec3(0.0f));
    engine::SceneObject& racer = fresh.Place("templates/racer");
    ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
    fresh.Frames(1);
    // Moving the zone after the entry shows what is attached to it: the carried racer goes along
    // to x = 2, while the stone goes along to z = 3 and the racer there stays at the origin.
    ZonesWorld::MoveTo(zone, c.zoneMoveTo);
    fresh.Frames(20);
    EXPECT_EQ(racer.GetTransform().Position(), c.racerAfter);
    if (c.child) {
      engine::Transform* child = zone.GetTransform().Find(c.child);
      ASSERT_NE(child, nullptr);
      // The name is a plain character pointer; without the std::string, == would compare addresses
      // instead of text.
      EXPECT_EQ(child->Position(), std::string(c.child) == "Stone" ? c.zoneMoveTo : c.racerAfter)
          << "made at the zone (the stone) or at the racer (the follow point), owned by the zone";
    }
    fresh.ExpectNoErrors();
  }
}

TEST_F(TriggerCommands, EntryZonesSetOffAndCancelTheirObstaclesPulse) {
  engine::SceneObject& obstacle = w.Place("templates/obstacles/pulse", engine::Vec3(0.0f));
  ObstacleIdentity& identity = ZonesWorld::Part<ObstacleIdentity>(obstacle);
  engine::SceneObject& racer = Racer("Racer");
  Enter(racer, engine::Vec3(0.0f, 0.0f, -4.0f));
  w.Frames(20);
  EXPECT_FALSE(identity.IsSafe()) << "0.5 s after the entry";
  // The zone at z = -4 set off the pulse. This one makes the obstacle safe within the entry frame,
  // long before its 1 s of danger is over.
  Enter(racer, engine::Vec3(0.0f, 0.0f, 4.0f));
  EXPECT_TRUE(identity.IsSafe());
  w.Frames(80);
  EXPECT_TRUE(identity.IsSafe());
}

TEST_F(TriggerCommands, ABaseObjectCommandRunsOnTheZonesObject) {
  w.Place("templates/zones/on_zone_object", engine::Vec3(0.0f));
  Enter(Racer("Racer"));
  EXPECT_EQ(w.TakeJournal(), (Lines{"self Bell"}));
}

}  // namespace
}  // namespace zones_test
