// The session state machine on the session_game fixture (tests/support/game/session_game_world.h):
// the state list for N racers, the order of a change of state, movement, revive, the end of
// the game with and without a loss, pausing on focus and on the ad callbacks, and what the
// controller leaves behind in the shared lists and callbacks when its scene goes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/session/player_killer_reference.h"
#include "tests/support/game/session_game_world.h"

namespace session_game {
namespace {

using GameLogic::Controllers::SessionStateController;

struct StateListCase {
  int maxPlayers;
  std::vector<int> rounds;  // the current round after each next-state run before the end
};
void PrintTo(const StateListCase& c, std::ostream* os) { *os << c.maxPlayers << " players"; }

class SessionStateList : public testing::TestWithParam<StateListCase> {};

TEST_P(SessionStateList, EachNextStateRunEntersTheNextStateUntilTheEnd) {
  const StateListCase& c = GetParam();
  SessionGame game(c.maxPlayers);
  game.StartUp();
  ASSERT_EQ(game.Table().SessionPlayers().size(), static_cast<size_t>(c.maxPlayers));
  ASSERT_EQ(game.Table().LostPlayers().size(), static_cast<size_t>(c.maxPlayers - 1));

  std::vector<int> rounds;
  for (size_t run = 0; run < c.rounds.size(); ++run) {
    game.NextState();
    rounds.push_back(game.Round());
    EXPECT_EQ(game.RoundStartTime(), static_cast<float>(game.world.Time().GameTime())) << "run " << run + 1;
    EXPECT_FALSE(game.world.Scenes().HasPendingLoad()) << "run " << run + 1;
    game.Frames(1);
  }
  EXPECT_EQ(rounds, c.rounds);
  EXPECT_EQ(game.Level(), 0);

  // State N ends the session; nothing lies past it, whoever asks.
  game.NextState();
  EXPECT_EQ(game.Level(), 1);
  EXPECT_TRUE(game.world.Scenes().HasPendingLoad());
  game.Controller().NextState();
  game.Controller().DoState(c.maxPlayers + 1);
  game.Controller().DoState(-1);
  EXPECT_EQ(game.Level(), 1);
  EXPECT_EQ(game.Events("CompleteLevel"), 1);
}

INSTANTIATE_TEST_SUITE_P(RacersPerSession, SessionStateList,
                         testing::Values(StateListCase{2, {0}}, StateListCase{4, {0, 1, 2}},
                                         StateListCase{5, {0, 1, 2, 3}}),
                         [](const testing::TestParamInfo<StateListCase>& info) {
                           return std::to_string(info.param.maxPlayers) + "Racers";
                         });

TEST(SessionStateController, FewerThanTwoRacersIsRefusedAtInit) {
  SessionGame game(1);
  game.StartUp();
  EXPECT_TRUE(game.log->Contains("SessionStateController on 'Controllers': _maxPlayers is 1; a session needs at least 2 racers"));
  EXPECT_TRUE(game.Table().SessionPlayers().empty());  // nothing was reset for a session that cannot run
  EXPECT_EQ(game.ads.SubscriberCount(), 2);            // the analytics service's two only
  game.log->entries.clear();
}

struct SessionStateControllerTest : testing::Test {
  // The session started, every opponent arrived and the racers let go: the middle of round 0.
  void StartRace() {
    game.StartUp();
    game.NextState();
    game.AwaitOpponents();
    game.Controller().SetMovement(true);
  }
  bool Paused() { return game.world.Time().TimeScale() == 0.0f; }
  void ExpectPaused(const std::string& when) {
    EXPECT_EQ(game.world.Time().TimeScale(), 0.0f) << when;
    EXPECT_EQ(game.MixerLevel("MusicVolume"), -80.0f) << when;
    EXPECT_EQ(game.MixerLevel("SoundsVolume"), -80.0f) << when;
  }
  // Running, with the mixer at the levels of the switches (music and sound on).
  void ExpectRunning(const std::string& when) {
    EXPECT_EQ(game.world.Time().TimeScale(), 1.0f) << when;
    EXPECT_EQ(game.MixerLevel("MusicVolume"), -10.0f) << when;
    EXPECT_EQ(game.MixerLevel("SoundsVolume"), 0.0f) << when;
  }

  SessionGame game;
};

TEST_F(SessionStateControllerTest, AChangeOfStateStopsTheKnockOutWorkers) {
  StartRace();
  const int opponent = game.RacerIds().at(1);
  GameLogic::Components::PlayerIdentity& identity = SessionGame::Identity(game.Racer(opponent));
  game.Asset<GameLogic::Data::PlayerKillerReference>("references/player_killer").KillObject(identity, 1.5f);
  EXPECT_FALSE(identity.CanMove().Value());

  game.NextState();  // round 1: everyone back on the start line, still
  game.Seconds(2.0);
  // A worker left running would have respawned the racer able to move at 1.5 s.
  EXPECT_FALSE(identity.CanMove().Value());
  EXPECT_EQ(game.Movable(), 0);
}

TEST_F(SessionStateControllerTest, SetMovementTouchesTheListedRacersAndSpawnsLabelsOnceInRoundZero) {
  game.StartUp();
  game.NextState();
  game.Frames(1);
  ASSERT_EQ(game.RacerIds(), std::vector<int>{0});  // the opponents are still on their way

  game.Controller().SetMovement(true);
  EXPECT_EQ(game.Labels(), 1);
  EXPECT_EQ(game.Movable(), 1);
  game.Controller().SetMovement(true);
  EXPECT_EQ(game.Labels(), 1);

  // Late opponents keep their template's flag and get no label.
  game.AwaitOpponents();
  EXPECT_EQ(game.Movable(), 1);
  EXPECT_EQ(game.Labels(), 1);
  game.Controller().SetMovement(false);
  EXPECT_EQ(game.Movable(), 0);
}

TEST_F(SessionStateControllerTest, SetMovementAfterRoundZeroSpawnsNoLabels) {
  game.StartUp();
  game.NextState();
  game.AwaitOpponents();
  game.NextState();
  ASSERT_EQ(game.Round(), 1);

  game.Controller().SetMovement(true);
  EXPECT_EQ(game.Labels(), 0);
  EXPECT_EQ(game.Movable(), 4);
}

TEST_F(SessionStateControllerTest, RestartRoundRacesTheSameRoundAgainOnTheSameTrack) {
  ListRuns restarted(game.List("commands/restart"));
  game.StartUp();
  game.NextState();
  game.AwaitOpponents();
  game.NextState();  // round 1
  game.Frames(1);
  game.Controller().SetMovement(true);
  game.Seconds(1.0);  // the opponents hop off the start line
  engine::SceneObject* track = game.Track();
  const float startedAt = game.RoundStartTime();

  game.Controller().RestartRound();
  EXPECT_EQ(game.Round(), 1);
  EXPECT_EQ(game.RoundStartTime(), startedAt);
  EXPECT_EQ(restarted.Runs(), 1);
  EXPECT_EQ(game.Events("PlayerReviveSuccess"), 1);
  EXPECT_EQ(game.Movable(), 0);
  for (const auto& racer : game.Racers().Objects()) EXPECT_EQ(racer.Get().Object().GetTransform().Position().z, 0.0f);
  game.Frames(1);
  EXPECT_EQ(game.Track(), track);
}

struct EndGameCase {
  const char* name;
  bool playerLost;
  int level;          // after the end
  int completeLevel;  // "CompleteLevel" events
};
void PrintTo(const EndGameCase& c, std::ostream* os) { *os << c.name; }

class SessionEndGame : public testing::TestWithParam<EndGameCase> {};

TEST_P(SessionEndGame, EndsTheSessionRaisingTheLevelOnlyWhenThePlayerHasNotLost) {
  const EndGameCase& c = GetParam();
  SessionGame game;
  game.StartUp();
  game.NextState();
  game.Frames(1);
  game.Asset<GameCore::Variables::BoolVariable>("variables/player_lost").SetValue(c.playerLost);
  const int subscribers = game.ads.SubscriberCount();

  game.Controller().EndGame();
  EXPECT_EQ(game.Level(), c.level);
  EXPECT_EQ(game.StoredLevel(), c.level);  // saved before the reload, lost or not
  EXPECT_EQ(game.Events("CompleteLevel"), c.completeLevel);
  EXPECT_TRUE(game.world.Scenes().HasPendingLoad());
  // The session has let go of the next-state list and the ad callbacks.
  EXPECT_TRUE(game.List("commands/next_state").Commands().empty());
  EXPECT_EQ(game.ads.SubscriberCount(), subscribers - 4);
  game.adRaiser.Raise("InterstitialAdOpenedEvent");
  EXPECT_EQ(game.world.Time().TimeScale(), 1.0f);

  game.Frames(2);
  EXPECT_EQ(game.world.Scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(game.Level(), c.level);
  EXPECT_EQ(game.Round(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SessionEndGame,
                         testing::Values(EndGameCase{"Lost", true, 0, 0}, EndGameCase{"NotLost", false, 1, 1}),
                         [](const testing::TestParamInfo<EndGameCase>& info) { return std::string(info.param.name); });

TEST_F(SessionStateControllerTest, FocusLossPausesAndFocusRestoresFromTheSwitches) {
  StartRace();
  ExpectRunning("racing");

  game.world.SendApplicationFocus(false);
  ExpectPaused("out of focus");
  const double pausedAt = game.world.Time().GameTime();
  game.Seconds(1.0);
  EXPECT_EQ(game.world.Time().GameTime(), pausedAt);  // game time stands still
  game.world.SendApplicationFocus(true);
  ExpectRunning("back in focus");

  // The levels come back from the switches, not from before the pause.
  game.Asset<GameCore::Variables::BoolVariable>("variables/music_enabled").SetValue(false);
  game.world.SendApplicationFocus(false);
  game.world.SendApplicationFocus(true);
  EXPECT_EQ(game.MixerLevel("MusicVolume"), -80.0f);
  EXPECT_EQ(game.MixerLevel("SoundsVolume"), 0.0f);
}

TEST_F(SessionStateControllerTest, OnlyTheOpenedAndClosedAdsPauseAndContinue) {
  StartRace();
  constexpr std::string_view pausing[] = {"RewardedVideoAdOpenedEvent", "InterstitialAdOpenedEvent"};
  constexpr std::string_view continuing[] = {"RewardedVideoAdClosedEvent", "InterstitialAdClosedEvent"};
  const auto among = [](std::string_view name, const auto& names) {
    for (std::string_view n : names)
      if (n == name) return true;
    return false;
  };
  for (std::string_view name : sdk::AdCallbackRaiser::Names()) {
    const std::string what(name);
    game.Controller().ContinueGame();
    game.adRaiser.Raise(name);
    EXPECT_EQ(Paused(), among(name, pausing)) << what << " while running";
    if (among(name, pausing)) ExpectPaused(what);

    game.Controller().PauseGame();
    game.adRaiser.Raise(name);
    EXPECT_EQ(!Paused(), among(name, continuing)) << what << " while paused";
    if (among(name, continuing)) ExpectRunning(what);
  }
}

TEST_F(SessionStateControllerTest, RegainingFocusContinuesEvenWithAnAdOpen) {
  StartRace();
  game.adRaiser.Raise("RewardedVideoAdOpenedEvent");
  game.world.SendApplicationFocus(false);
  game.world.SendApplicationFocus(true);
  ExpectRunning("focus back, video still open");
  game.adRaiser.Raise("RewardedVideoAdClosedEvent");
  ExpectRunning("video closed");
}

TEST_F(SessionStateControllerTest, AReloadMidSessionLeavesNothingOfTheOldControllerInTheSharedLists) {
  StartRace();
  GameCore::Commands::CommandList& nextState = game.List("commands/next_state");
  const size_t commands = nextState.Commands().size();
  const int subscribers = game.ads.SubscriberCount();
  engine::Handle<SessionStateController> old = game.Controller();

  // The game scene loaded again without the session having ended it.
  game.world.Scenes().LoadScene(1);
  game.Frames(2);
  ASSERT_TRUE(old.IsMissing());
  EXPECT_EQ(nextState.Commands().size(), commands);
  EXPECT_EQ(game.ads.SubscriberCount(), subscribers);

  // Only the new controller answers: one pause, one start of level.
  game.adRaiser.Raise("InterstitialAdOpenedEvent");
  ExpectPaused("interstitial open after the reload");
  game.adRaiser.Raise("InterstitialAdClosedEvent");
  const int started = game.Events("StartLevel");
  game.NextState();
  EXPECT_EQ(game.Events("StartLevel"), started + 1);
  EXPECT_EQ(game.Round(), 0);
}

}  // namespace
}  // namespace session_game
