/*
 * Checks how a knock-out runs over time: the hit disables the racer at once, a worker counts the
 * release time in game time, and the racer then goes back to its spawn point. Each test starts
 * from one racer moved off that point, calls Kill, steps 0.25 s frames and reads the journal of
 * enable and disable calls. Other tests cover what cuts a worker short or replaces it, the
 * analytics report and a refused id. Taking the journal also empties it, so each check sees only
 * the lines since the last one.
 */
#include "game/session/players_killer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/tweens/tweens.h"
#include "game/players/jumping/jumpable.h"
#include "game/session/player_killer_reference.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

using GameLogic::Components::PlayerIdentity;
using GameLogic::Services::Analytics::DeathType;

// Racer 2 of four, moving, half way down the track and mid-jump when it is hit.
struct KnockOut : testing::Test {
  KnockOut() {
    pack.SpawnRacers(4);
    target = &pack.Racer(2);
    engine::SceneObject& root = Root();
    root.GetTransform().SetPosition(engine::Vec3(1, 0, 6));
    root.GetTransform().SetLocalScale(engine::Vec3(0.5f));
    racer().CanMove().SetValue(true);
    pack.world.Tweens().Jump(root, engine::Vec3(1, 0, 8), 0.75f, 1, 0.5f);
    // Drops whatever spawning recorded, so the first line a test reads comes from its own
    // knock-out.
    pack.TakeJournal();
  }
  PlayerIdentity& racer() { return *target; }
  engine::SceneObject& Root() { return SessionPack::Root(racer()); }
  void Kill(float releaseTime) {
    pack.Asset<GameLogic::Data::PlayerKillerReference>("references/player_killer").KillObject(racer(), releaseTime);
  }
  // The set-up has put the racer at z = 6, so a match with its spawn point shows that the release
  // has happened.
  bool Respawned() { return Root().GetTransform().Position() == pack.SpawnPoint(2); }

  SessionPack pack;
  PlayerIdentity* target = nullptr;
};

TEST_F(KnockOut, TheRacerIsDisabledAtOnceAndBackOnItsPointAfterTheReleaseTime) {
  Kill(1.5f);
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2"}));
  EXPECT_FALSE(racer().CanMove().Value());
  pack.Frames(5);
  EXPECT_EQ(Root().GetTransform().Position(), engine::Vec3(1, 0, 6)) << "1.25 s: still where it was hit, its jump stopped";
  EXPECT_TRUE(pack.TakeJournal().empty());
  pack.Frames(1);
  EXPECT_TRUE(Respawned()) << "1.5 s";
  EXPECT_EQ(Root().GetTransform().LocalScale(), engine::Vec3(1.0f));
  EXPECT_TRUE(racer().CanMove().Value());
  // The release disables the racer again before enabling it, so one knock-out writes Disable twice
  // in all: once at the hit and once here.
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2", "Enable 2"}));
  pack.ExpectNoErrors();
}

TEST_F(KnockOut, APausedGameHoldsTheWorker) {
  Kill(1.5f);
  pack.world.Time().SetTimeScale(0.0f);
  // Twelve frames of 0.25 s would cover the 1.5 s release twice over, but at time scale 0 none of
  // them count.
  pack.Frames(12);
  EXPECT_FALSE(Respawned());
  pack.world.Time().SetTimeScale(1.0f);
  pack.Frames(6);
  EXPECT_TRUE(Respawned());
}

TEST_F(KnockOut, ASecondKnockOutReplacesTheWorkerSoTheReleaseCountsFromIt) {
  Kill(1.5f);
  pack.Frames(4);
  Kill(1.5f);
  // Now 1.0 s + 0.5 s after the first hit, but only 0.5 s after the second.
  pack.Frames(2);
  EXPECT_FALSE(Respawned()) << "1.5 s after the first hit";
  pack.Frames(4);
  EXPECT_TRUE(Respawned()) << "1.5 s after the second";
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2", "Disable 2", "Disable 2", "Enable 2"})) << "one respawn";
}

TEST_F(KnockOut, StoppedWorkersLeaveTheRacerDisabledUntilTheNextReset) {
  Kill(1.5f);
  pack.Frames(2);
  pack.Killer().StopWorkers();
  pack.Frames(10);
  EXPECT_FALSE(Respawned());
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2"}));
  pack.Spawner().ResetPlayers(pack.Racers().Objects());
  EXPECT_TRUE(Respawned());
  // The reset walks the racers from the last to the first, with a Disable and Enable pair for
  // each.
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 3", "Enable 3", "Disable 2", "Enable 2", "Disable 1", "Enable 1",
                                       "Disable 0", "Enable 0"}));
  // The stopped worker stays stopped, and a new knock-out gets a fresh one.
  racer().CanMove().SetValue(true);
  Kill(0.5f);
  pack.Frames(2);
  EXPECT_EQ(pack.TakeJournal().back(), "Enable 2");
}

TEST_F(KnockOut, AfterThePlayerHasLostARespawnedRacerStaysStill) {
  // Set before the knock-out: the racer still returns to its point, but the release leaves CanMove
  // false.
  pack.PlayerLost().SetValue(true);
  Kill(0.5f);
  pack.Frames(2);
  EXPECT_TRUE(Respawned());
  EXPECT_FALSE(racer().CanMove().Value());
}

TEST_F(KnockOut, ARacerDestroyedWhileOutIsNotRespawned) {
  Kill(0.5f);
  // The worker is still pending here; its 0.5 s run out within the four frames below, with the
  // racer already gone.
  pack.world.Destroy(Root());
  pack.Frames(4);
  for (const std::string& line : pack.TakeJournal()) EXPECT_NE(line, "Enable 2") << "no respawn";
  pack.ExpectNoErrors();
}

TEST_F(KnockOut, OnlyThePlayersKnockOutIsReportedAsAnObstacleDeath) {
  Kill(0.5f);
  EXPECT_TRUE(pack.Analytics().deaths.empty()) << "an opponent";
  pack.Asset<GameLogic::Data::PlayerKillerReference>("references/player_killer").KillObject(pack.Racer(0), 0.5f);
  ASSERT_EQ(pack.Analytics().deaths.size(), 1u);
  EXPECT_EQ(pack.Analytics().deaths[0].deathType, DeathType::obstacle);
}

TEST_F(KnockOut, AnIdBeyondTheWorkerSlotsIsRefusedBeforeAnythingChanges) {
  // The four racers hold ids 0 to 3, so 4 is the first id past them. The empty journal and the
  // unchanged CanMove show that the id is checked first.
  racer().PlayerID().SetValue(4);
  EXPECT_THROW(pack.Killer().KillPlayer(racer(), 1.0f), std::out_of_range);
  EXPECT_TRUE(pack.TakeJournal().empty());
  EXPECT_TRUE(racer().CanMove().Value());
}

}  // namespace
}  // namespace session_test
