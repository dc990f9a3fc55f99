/*
 * Plays whole rounds through the handler reference and checks who loses, what is written and what
 * is destroyed. Completions go in by racer id; the handler collects them until one racer is left
 * over, writes that racer's session row into the round's lost-player slot, and then runs either
 * the player-lost or the round-completed list. Once the player completes, the round is decided at
 * once. Later tests cover a restart, a racer list that is too short, and a reload that must not
 * leave the old handler's commands behind.
 */
#include "game/session/complete_round_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/session/complete_round_handler_reference.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

using GameLogic::Components::PlayerIdentity;
using GameLogic::Services::Analytics::DeathType;

// A round of `racers` racers (ids 0 to racers - 1, the player 0, listed in id order) in round
// `round` of a session of `maxPlayers`, with counters on the round-completed and player-lost
// lists that check the loser is in the session table by the time they run.
struct Round {
  // The table is sized before the racers spawn because each racer registers in the slot of its own
  // id. The counters join the lists last, so they count only what happens after the round has
  // begun.
  Round(int maxPlayers, int round, int racers) {
    pack.Int("variables/max_players").SetValue(maxPlayers);
    pack.Int("variables/current_round").SetValue(round);
    pack.Table().ResetData(maxPlayers);
    pack.SpawnRacers(racers);
    pack.List("commands/next_state").Execute();  // the round begins
    pack.List("commands/round_completed").Insert(&roundCompleted.command);
    pack.List("commands/player_lost").Insert(&playerLost.command);
    this->round = round;
  }
  void Finish(int id) {
    pack.Asset<GameLogic::Data::CompleteRoundHandlerReference>("references/complete_round_handler")
        .RegisterPlayerCompletedLevel(pack.Racer(id));
  }
  std::vector<int> Completed() {
    std::vector<int> ids;
    for (const auto& player : pack.Handler().CompletedPlayers()) ids.push_back(player->PlayerID().Value());
    return ids;
  }
  bool LoserWritten() { return pack.Table().LostPlayers()[static_cast<size_t>(round)] != nullptr; }

  SessionPack pack;
  int round = 0;
  // The checks capture this, so a Round has to stay at the address where it was built.
  RunCounter roundCompleted{[this] { EXPECT_TRUE(LoserWritten()) << "round completed before the loser was written"; }};
  RunCounter playerLost{[this] { EXPECT_TRUE(LoserWritten()) << "player lost before the loser was written"; }};
};

struct DecisionCase {
  const char* name;
  int maxPlayers;
  int round;
  int racers;
  std::vector<int> finishes;
  std::vector<int> completed;
  int eliminated;  // -1: the round is not decided
  int roundCompletedRuns;
  int playerLostRuns;
};

// In the decided rows, maxPlayers - round - 1 completions settle the round: 4 - 0 - 1 = 3, 5 - 1 -
// 1 = 3, 4 - 2 - 1 = 1. When the player completes early, the missing completions are filled from
// the end of the racer list: after 0 come 3 and 2, which leaves 1 as the loser. After {2, 0} only
// 3 is added. In the last row the repeated 1 is ignored, so two completions fall short of three.
const DecisionCase kDecisionCases[] = {
    {"opponents all finish before the player", 4, 0, 4, {1, 2, 3}, {1, 2, 3}, 0, 0, 1},
    {"the player finishes first: the rest ranked last listed first", 4, 0, 4, {0}, {0, 3, 2}, 1, 1, 0},
    {"the player finishes second", 4, 0, 4, {2, 0}, {2, 0, 3}, 1, 1, 0},
    {"the player's third place decides the round", 4, 0, 4, {1, 3, 0}, {1, 3, 0}, 2, 1, 0},
    {"two left: an opponent first", 4, 2, 2, {1}, {1}, 0, 0, 1},
    {"two left: the player first", 4, 2, 2, {0}, {0}, 1, 1, 0},
    {"a session of two", 2, 0, 2, {0}, {0}, 1, 1, 0},
    {"round 1 of five racers", 5, 1, 4, {0}, {0, 3, 2}, 1, 1, 0},
    {"a completion reported twice counts once", 4, 0, 4, {1, 1, 2}, {1, 2}, -1, 0, 0},
};

TEST(CompleteRoundHandler, DecidesTheRoundWhenAllButOneHaveCompleted) {
  for (const DecisionCase& c : kDecisionCases) {
    SCOPED_TRACE(c.name);
    Round round(c.maxPlayers, c.round, c.racers);
    engine::Handle<engine::SceneObject> loser;
    // Taken before the finishes, because the deciding one may destroy this racer and it could then
    // no longer be looked up by id.
    if (c.eliminated >= 0) loser = SessionPack::Root(round.pack.Racer(c.eliminated));
    // Stays null for an undecided round, so the comparison below then expects the round's slot to
    // be empty.
    const auto loserRow = c.eliminated >= 0 ? round.pack.Table().SessionPlayers()[static_cast<size_t>(c.eliminated)] : nullptr;
    for (int id : c.finishes) round.Finish(id);

    EXPECT_EQ(round.Completed(), c.completed);
    EXPECT_EQ(round.pack.Table().LostPlayers()[static_cast<size_t>(c.round)], loserRow) << "the loser's own row";
    EXPECT_EQ(round.roundCompleted.runs, c.roundCompletedRuns);
    EXPECT_EQ(round.playerLost.runs, c.playerLostRuns);
    EXPECT_EQ(round.pack.PlayerLost().Value(), c.eliminated == 0);
    for (int id : c.completed) EXPECT_FALSE(round.pack.Racer(id).CanMove().Value()) << id;

    round.pack.Frames(1);
    if (c.eliminated == 0) {
      EXPECT_FALSE(loser.IsMissing()) << "the player stays for a revive";
      EXPECT_EQ(round.pack.RacerIds().size(), static_cast<size_t>(c.racers));
      EXPECT_FALSE(round.pack.Racer(0).CanMove().Value());
      ASSERT_EQ(round.pack.Analytics().deaths.size(), 1u);
      EXPECT_EQ(round.pack.Analytics().deaths[0].deathType, DeathType::playerLost);
    } else if (c.eliminated > 0) {
      EXPECT_TRUE(loser.IsMissing()) << "the losing opponent is destroyed";
      EXPECT_EQ(round.pack.RacerIds().size(), static_cast<size_t>(c.racers - 1));
      EXPECT_TRUE(round.pack.Analytics().deaths.empty());
    } else {
      EXPECT_EQ(round.pack.RacerIds().size(), static_cast<size_t>(c.racers));
    }
    round.pack.ExpectNoErrors();
  }
}

TEST(CompleteRoundHandler, ARestartStartsTheRoundAfreshAndTheRepeatedDecisionRewritesItsSlot) {
  Round round(4, 0, 4);
  for (int id : {1, 2, 3}) round.Finish(id);
  ASSERT_TRUE(round.pack.PlayerLost().Value());
  EXPECT_EQ(round.pack.Table().LostPlayers()[0], round.pack.Table().SessionPlayers()[0]);

  round.pack.List("commands/restart").Execute();  // a revive
  EXPECT_TRUE(round.Completed().empty());
  EXPECT_FALSE(round.pack.PlayerLost().Value());
  round.Finish(0);
  EXPECT_EQ(round.Completed(), (std::vector<int>{0, 3, 2}));
  // The slot held row 0 after the first decision. This time 0, 3 and 2 complete and 1 is left, so
  // the same slot now holds row 1.
  EXPECT_EQ(round.pack.Table().LostPlayers()[0], round.pack.Table().SessionPlayers()[1]);
  // Only the second decision counts here, as the first one ran the player-lost list instead.
  EXPECT_EQ(round.roundCompleted.runs, 1);
}

TEST(CompleteRoundHandler, AnOutOfStepRacerListStopsTheRegistrationAfterTheLogLine) {
  struct Case {
    const char* name;
    // Less the round and the one loser, this is the number of completions that decide: 5 - 0 - 1 =
    // 4 is more than three racers can supply, and 4 - 0 - 1 = 3 uses up all of them. Neither
    // leaves a loser.
    int maxPlayers;
    std::vector<int> finishes;
    std::vector<int> completed;
  };
  // Three racers listed where the rule expects more: no racer is left to decide the round.
  const Case cases[] = {
      {"the player's win runs out of racers to complete", 5, {0}, {0, 2, 1}},
      {"the deciding completion finds no one left over", 4, {1, 2, 0}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Round round(c.maxPlayers, 0, 3);
    for (int id : c.finishes) round.Finish(id);
    EXPECT_EQ(round.Completed(), c.completed);
    EXPECT_EQ(round.pack.sink->Count(engine::LogLevel::Info, "Can't find not completed player. Completed: 3 total: 3"), 1);
    EXPECT_EQ(round.pack.sink->entries.back().context, "Controllers");
    EXPECT_EQ(round.roundCompleted.runs, 0) << "no result without a loser";
    EXPECT_EQ(round.playerLost.runs, 0);
    EXPECT_EQ(round.pack.Table().LostPlayers()[0], nullptr);
    EXPECT_EQ(round.pack.RacerIds(), (std::vector<int>{0, 1, 2}));
  }
}

TEST(CompleteRoundHandler, AReloadedSceneRunsOnlyTheFreshHandlersReset) {
  SessionPack pack;
  GameCore::Commands::CommandList& restart = pack.List("commands/restart");
  GameCore::Commands::CommandList& nextState = pack.List("commands/next_state");
  // One command in each list is the baseline: a command left behind by the old handler would make
  // it two after the reload.
  ASSERT_EQ(restart.Commands().size(), 1u);
  ASSERT_EQ(nextState.Commands().size(), 1u);
  // A handle, not an address: the fresh handler may well be built where the old one was.
  const engine::Handle<GameLogic::Controllers::CompleteRoundHandler> old(pack.Handler());

  pack.LoadGame();
  EXPECT_TRUE(old.IsMissing()) << "the old scene's handler is gone";
  EXPECT_FALSE(engine::Handle<GameLogic::Controllers::CompleteRoundHandler>(pack.Handler()).IsMissing());
  EXPECT_EQ(restart.Commands().size(), 1u) << "the destroyed handler left the list";
  EXPECT_EQ(nextState.Commands().size(), 1u);
  pack.PlayerLost().SetValue(true);
  restart.Execute();  // with the old command still listed this would run a destroyed handler
  EXPECT_FALSE(pack.PlayerLost().Value());
  nextState.Execute();
  pack.ExpectNoErrors();
}

}  // namespace
}  // namespace session_test
