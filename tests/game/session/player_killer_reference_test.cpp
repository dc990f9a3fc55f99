/*
 * Checks that a kill request made through the shared asset reaches the controller only when both
 * the controller and the racer exist. The journal of racer events is the evidence: a request that
 * gets through disables the racer, and a dropped one leaves the journal empty.
 */
#include "game/session/player_killer_reference.h"

#include <gtest/gtest.h>

#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

TEST(PlayerKillerReference, ForwardsOnlyWithALiveControllerAndARacer) {
  SessionPack pack;
  pack.SpawnRacers(4);
  pack.TakeJournal();
  GameLogic::Components::PlayerIdentity& racer = pack.Racer(1);

  GameLogic::Data::PlayerKillerReference unset;
  unset.KillObject(racer, 1.0f);
  EXPECT_TRUE(pack.TakeJournal().empty()) << "no controller set";

  auto& reference = pack.Asset<GameLogic::Data::PlayerKillerReference>("references/player_killer");
  EXPECT_EQ(reference.PlayersKiller.Lock(), &pack.Killer()) << "written at Init";
  reference.KillObject(nullptr, 1.0f);
  const engine::Handle<GameLogic::Components::PlayerIdentity> gone = pack.Racer(3);
  pack.world.Destroy(SessionPack::Root(pack.Racer(3)));
  pack.Frames(1);
  // Emptied after the destruction has run its course, so that what is found next can only come
  // from the request.
  pack.TakeJournal();
  reference.KillObject(gone, 1.0f);
  EXPECT_TRUE(pack.TakeJournal().empty()) << "no racer";

  reference.KillObject(racer, 1.0f);
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 1"}));

  pack.world.Destroy(pack.Killer().Object());
  pack.Frames(1);
  pack.TakeJournal();
  reference.KillObject(pack.Racer(2), 1.0f);
  EXPECT_TRUE(pack.TakeJournal().empty()) << "the controller is gone";
  pack.ExpectNoErrors();
}

}  // namespace
}  // namespace session_test
