// Racers crossing the finish cost no heap allocation until the crossing that decides the
// round: the round's completed list is sized for every racer when the round begins.
#include <gtest/gtest.h>

#include "game/session/complete_round_handler_reference.h"
#include "tests/game/session/session_pack.h"
#include "tests/support/heap_counter.h"

namespace session_test {
namespace {

TEST(RoundSteadyState, FinishesBeforeTheDecisionAllocateNothing) {
  SessionPack pack;
  pack.SpawnRacers(4);
  pack.List("commands/next_state").Execute();
  auto& reference = pack.Asset<GameLogic::Data::CompleteRoundHandlerReference>("references/complete_round_handler");
  GameLogic::Components::PlayerIdentity& first = pack.Racer(3);
  GameLogic::Components::PlayerIdentity& second = pack.Racer(1);

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    reference.RegisterPlayerCompletedLevel(first);
    reference.RegisterPlayerCompletedLevel(second);
    reference.RegisterPlayerCompletedLevel(first);  // reported twice
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(pack.Handler().CompletedPlayers().size(), 2u);
}

}  // namespace
}  // namespace session_test
