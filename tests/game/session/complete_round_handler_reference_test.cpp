/*
 * Exercises the asset through which a finished racer is reported to the round handler: a report
 * does nothing while no handler is set or after the handler is destroyed, and reaches a live one.
 * The racer's can-move flag is raised before a report to show whether it got through, since
 * registering a racer stops it.
 */
#include "game/session/complete_round_handler_reference.h"

#include <gtest/gtest.h>

#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

TEST(CompleteRoundHandlerReference, ForwardsOnlyToALiveHandler) {
  SessionPack pack;
  pack.SpawnRacers(4);
  pack.List("commands/next_state").Execute();
  GameLogic::Components::PlayerIdentity& racer = pack.Racer(1);

  GameLogic::Data::CompleteRoundHandlerReference unset;
  racer.CanMove().SetValue(true);
  unset.RegisterPlayerCompletedLevel(racer);
  EXPECT_TRUE(racer.CanMove().Value()) << "no handler set";

  auto& reference = pack.Asset<GameLogic::Data::CompleteRoundHandlerReference>("references/complete_round_handler");
  EXPECT_EQ(reference.CompleteRoundHandler.Lock(), &pack.Handler()) << "written at Init";
  reference.RegisterPlayerCompletedLevel(racer);
  EXPECT_FALSE(racer.CanMove().Value());
  EXPECT_EQ(pack.Handler().CompletedPlayers().size(), 1u);

  // The scene's controllers go; until fresh ones start, the asset names a destroyed handler.
  pack.world.Destroy(pack.Handler().Object());
  // A frame passes so that the destroyed handler is gone before the next report.
  pack.Frames(1);
  GameLogic::Components::PlayerIdentity& next = pack.Racer(2);
  next.CanMove().SetValue(true);
  reference.RegisterPlayerCompletedLevel(next);
  EXPECT_TRUE(next.CanMove().Value()) << "dropped";
  pack.ExpectNoErrors();
}

}  // namespace
}  // namespace session_test
