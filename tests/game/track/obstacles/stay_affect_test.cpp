/*
 * Checks the countdown that a stay zone starts on a racer. Entering it makes the racer's
 * StayAffectable affected for 40 frames; if nothing ends this, a command runs on the racer and
 * then one on the obstacle. Jumping, leaving, entering another stay zone or being disabled cancels
 * the pending affect. The tests let more time pass than was left and read the journal for what
 * ran.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/players/jumping/jumpable.h"
#include "game/track/obstacles/stay_affectable.h"
#include "game/track/obstacles/stay_affector.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameLogic::Components::Jumpable;

// Stay zones let a racer stay one second (40 frames).
struct Staying : testing::Test {
  Staying() : racer(w.Place("templates/racer")) {}
  void Enter(const engine::Vec3& zone) {
    ZonesWorld::MoveTo(racer, zone);
    w.Frames(1);
  }
  ZonesWorld w;
  engine::SceneObject& racer;
};

TEST_F(Staying, ARacerThatJumpsAwayInTimeIsSpared) {
  w.Place("templates/obstacles/stay", engine::Vec3(0.0f));
  auto& stay = ZonesWorld::Part<GameLogic::Components::StayAffectable>(racer);
  EXPECT_FALSE(stay.IsAffected());
  Enter(engine::Vec3(0.0f));
  w.Frames(32);  // 0.8 s
  EXPECT_TRUE(stay.IsAffected()) << "the zone's timer runs";
  // The jump is given its start point first, here the spot the racer stands on. The state is then
  // read with no frame in between, so the jump itself has to end the countdown.
  ZonesWorld::Part<Jumpable>(racer).SetStartPoint(engine::Vec3(0.0f));
  ZonesWorld::Part<Jumpable>(racer).Jump();
  EXPECT_FALSE(stay.IsAffected()) << "a jump ends it";
  w.Frames(80);
  EXPECT_EQ(w.TakeJournal(), (Lines{"landed Racer"}));
  w.ExpectNoErrors();
}

TEST_F(Staying, ARacerThatLeavesTheZoneIsSpared) {
  struct Case {
    const char* how;
    bool hop;  // else moved out of the zone
  };
  // A hop's collider comes back on while it still overlaps the zone it hops out of.
  const Case cases[] = {{"hopped out, then standing on the next line", true}, {"carried out", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A world for each case, with a racer that hides the fixture's one, so nothing pending carries
    // over to the next case.
    ZonesWorld world;
    engine::SceneObject& racer = world.Place("templates/racer");
    world.Place("templates/obstacles/stay", engine::Vec3(0.0f));
    ZonesWorld::MoveTo(racer, engine::Vec3(0.0f));
    world.Frames(10);
    if (c.hop) {
      ZonesWorld::Part<Jumpable>(racer).SetStartPoint(engine::Vec3(0.0f));
      ZonesWorld::Part<Jumpable>(racer).Jump();
    } else {
      ZonesWorld::MoveTo(racer, engine::Vec3(0.0f, 0.0f, 2.0f));
    }
    world.Frames(120);  // 3 s
    EXPECT_FALSE(ZonesWorld::Part<GameLogic::Components::StayAffectable>(racer).IsAffected());
    const Lines journal = world.TakeJournal();
    // Counts the affect's own line instead of expecting an empty journal, because the hop also
    // journals its landing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "target Racer"), 0) << testing::PrintToString(journal);
    world.ExpectNoErrors();
  }
}

TEST_F(Staying, ARacerThatStaysIsAffectedThenTheObstacle) {
  w.Place("templates/obstacles/stay", engine::Vec3(0.0f));
  Enter(engine::Vec3(0.0f));
  w.Frames(39);
  EXPECT_TRUE(w.TakeJournal().empty());
  w.Frames(1);  // 1 s after the entry
  EXPECT_EQ(w.TakeJournal(), (Lines{"target Racer", "self Stay"}));
  w.Frames(80);
  EXPECT_TRUE(w.TakeJournal().empty()) << "once per entry";
}

TEST_F(Staying, TheZoneEnteredLastIsTheOnlyOneThatCanFire) {
  w.Place("templates/obstacles/stay", engine::Vec3(0.0f));
  w.Place("templates/obstacles/stay", engine::Vec3(5.0f, 0.0f, 0.0f)).SetName("SecondStay");
  Enter(engine::Vec3(0.0f));
  w.Frames(20);
  Enter(engine::Vec3(5.0f, 0.0f, 0.0f));
  // The first zone's countdown would have fired 40 frames after its entry; 20 + 1 + 39 = 60 have
  // passed by now. The second zone's own 40 are one frame short.
  w.Frames(39);
  EXPECT_TRUE(w.TakeJournal().empty()) << "the first zone's second has passed";
  w.Frames(1);
  EXPECT_EQ(w.TakeJournal(), (Lines{"target Racer", "self SecondStay"}));
}

TEST_F(Staying, AKnockOutCancelsThePendingAffect) {
  w.Place("templates/obstacles/stay", engine::Vec3(0.0f));
  Enter(engine::Vec3(0.0f));
  w.Frames(10);
  racer.GetComponent<GameCore::BaseObjects::BaseObject>()->DisableObject();
  // 30 frames of the countdown were left, so these 80 would have shown it firing on the disabled
  // racer.
  w.Frames(80);
  EXPECT_TRUE(w.TakeJournal().empty());
}

TEST_F(Staying, AnAffectorDestroyedBeforeItsZoneLeavesTheZoneList) {
  engine::SceneObject& stay = w.Place("templates/obstacles/stay", engine::Vec3(0.0f));
  // The zone itself stays and is entered afterwards. Its list must no longer hold the affector, or
  // the entry would call a destroyed component.
  w.world.Destroy(ZonesWorld::Part<GameLogic::Components::StayAffector>(stay));
  w.Frames(1);
  Enter(engine::Vec3(0.0f));
  w.Frames(80);
  EXPECT_TRUE(w.TakeJournal().empty());
  w.ExpectNoErrors();
}

}  // namespace
}  // namespace zones_test
