// The narrator on real events of the shipped game, made to happen through the game's own doors
// (the knock-out controller's and the round handler's reference assets) once the first round
// is on: what it tells of knock-outs, finishes, the round's decision and the player left over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/session/complete_round_handler_reference.h"
#include "game/session/player_killer_reference.h"
#include "game/session/session_players_variable.h"
#include "engine/content/template.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/app/headless/shipped_game.h"

namespace headless_test {
namespace {

using GameLogic::Components::PlayerIdentity;

// Expected lines take the opponents' names from the running session, so they hold whichever names
// were drawn.
std::string NameOf(ShippedGame& game, int id) {
  return game.Asset<GameLogic::Data::SessionPlayersVariable>("variables/session_players").Value()->SessionPlayers().at(id)->Name;
}

void Finish(ShippedGame& game, int id) {
  game.Asset<GameLogic::Data::CompleteRoundHandlerReference>("references/complete_round_handler")
      .RegisterPlayerCompletedLevel(game.Racer(id));
}

void KnockOut(ShippedGame& game, int id) {
  game.Asset<GameLogic::Data::PlayerKillerReference>("references/player_killer").KillObject(game.Racer(id), 2.0f);
}

// The name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation; the sentence in what goes into failure messages. The expected lines come from a
// function, not from constants, because they hold names known only once a game runs.
struct NarratedEvent {
  const char* name;
  const char* what;
  // Makes the event happen; returns the lines the narrator must tell of it, in order.
  std::function<std::vector<std::string>(ShippedGame&)> happen;
  // Whether a knock-out is among them.
  bool knocksOut;
};

// Id 0 is the player and ids 1 to 4 are the opponents. Each case gets a game of its own, so places
// start again from 1st.
const NarratedEvent kEvents[] = {
    {"KnockOutAwayFromHazards", "a knock-out away from every hazard names none",
     [](ShippedGame& game) {
       KnockOut(game, 2);
       return std::vector<std::string>{NameOf(game, 2) + " is knocked out on line 0 and goes back to the start"};
     },
     true},
    {"KnockOutOnAnObstacle", "a knock-out on a dangerous obstacle names it within its chunk",
     [](ShippedGame& game) {
       // A chunk of blinking spikes laid on the track, past its end.
       const engine::Template* spikes = game.Library().FindTemplate("templates/chunks/spikes");
       // This throws because GoogleTest's ASSERT macros need a function returning void, and the
       // lambda returns lines. GoogleTest turns the exception into a test failure.
       if (!spikes) throw std::runtime_error("the shipped pack has no templates/chunks/spikes");
       engine::Transform& track = game.Narrator().Track()->GetTransform();
       // The chunk is laid as a child of the narrator's own track, because the expected line names
       // the obstacle by its chunk first.
       engine::SceneObject& chunk = game.Library().Instantiate(*spikes, &track, engine::Vec3(0.0f, 0.0f, 200.0f), engine::IdentityQuat());
       std::vector<GameLogic::Components::ObstacleIdentity*> obstacles;
       chunk.GetComponentsInChildren(obstacles);
       if (obstacles.empty()) throw std::runtime_error("the spikes chunk has no obstacle");
       GameLogic::Components::ObstacleIdentity& obstacle = *obstacles.front();
       obstacle.SetState(false);
       // KillObject is given no cause, so the racer must stand at the obstacle for the narrator to
       // name it. The racer's place in the race does not follow this move: the line told is still
       // 0.
       game.Racer(3).Container().Get().Object().GetTransform().SetPosition(obstacle.Object().GetTransform().Position());
       KnockOut(game, 3);
       return std::vector<std::string>{NameOf(game, 3) + " is knocked out by " + chunk.Name() + "/" +
                                       obstacle.Object().Name() + " on line 0"};
     },
     true},
    {"OpponentsFinish", "opponents crossing the finish are told in their places",
     [](ShippedGame& game) {
       // Racer 4 goes before racer 1 so that the places can only come from the order of crossing,
       // not from the ids.
       Finish(game, 4);
       Finish(game, 1);
       return std::vector<std::string>{NameOf(game, 4) + " crosses the finish line: 1st",
                                       NameOf(game, 1) + " crosses the finish line: 2nd"};
     },
     false},
    {"PlayerDecidesTheRound", "the player's crossing decides the round: the others are ranked as they stand, the last one is out",
     [](ShippedGame& game) {
       // The round handler completes the racers still out from the last listed on.
       std::vector<int> out;
       // Inserting at the front reverses the list: racers listed 1, 2, 3, 4 give 4, 3, 2, 1. So
       // out[0] is the last listed and comes 2nd, and out[3] is the first listed and is left over.
       // The order is read before Finish, since that call decides the round, and the lines below
       // need four opponents.
       for (const auto& entry : game.Racers().Objects())
         if (const int id = entry.Get().Component<PlayerIdentity>()->PlayerID().Value(); id != 0) out.insert(out.begin(), id);
       Finish(game, 0);
       return std::vector<std::string>{"player (the player) crosses the finish line: 1st",
                                       NameOf(game, out[0]) + " is placed 2nd, still on line 0",
                                       NameOf(game, out[1]) + " is placed 3rd, still on line 0",
                                       NameOf(game, out[2]) + " is placed 4th, still on line 0",
                                       NameOf(game, out[3]) + " is the one left over and is eliminated in round 1",
                                       "screen 3 \"Result\" shown"};
     },
     false},
    {"PlayerLeftOver", "the player left over is offered the revive",
     [](ShippedGame& game) {
       // With four of five racers in, the round is decided without the player crossing. The first
       // three crossings are told too, but the search skips over them to the 4th.
       for (const int id : {1, 2, 3, 4}) Finish(game, id);
       return std::vector<std::string>{NameOf(game, 4) + " crosses the finish line: 4th",
                                       "player (the player) is the one left over and is eliminated in round 1: the game "
                                       "offers a revive for a video",
                                       "screen 2 \"Revive\" shown"};
     },
     false},
};

class NarratorTells : public testing::TestWithParam<NarratedEvent> {};

TEST_P(NarratorTells, WhatHappened) {
  const NarratedEvent& event = GetParam();
  ShippedGame game;
  game.StartRace();
  // The narration only grows, so this length marks where the event's own lines will begin; the
  // countdown and start before it are cut off below.
  const size_t before = game.Told().size();
  const std::vector<std::string> expected = event.happen(game);
  // No world frame runs between the event and this look, so the narrator sees the racers just as
  // the event left them.
  game.Tell();
  const std::string told = game.StopTelling().substr(before);
  size_t at = 0;
  for (const std::string& line : expected) {
    const size_t found = told.find(line, at);
    ASSERT_NE(found, std::string::npos) << event.what << ": no \"" << line << "\" (in order) in\n" << told;
    // Going on from the end of the match enforces the order and keeps one stretch of text from
    // serving two expected lines. Other narration may stand between them.
    at = found + line.size();
  }
  // This is checked both ways: a case without a knock-out fails if one is told.
  EXPECT_EQ(told.find("knocked out") != std::string::npos, event.knocksOut) << event.what << "\n" << told;
}

INSTANTIATE_TEST_SUITE_P(Events, NarratorTells, testing::ValuesIn(kEvents),
                         [](const testing::TestParamInfo<NarratedEvent>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace headless_test
