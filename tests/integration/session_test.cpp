// Whole sessions of four racers on the fixture track, from the boot scene to the reload of the
// game scene: a won session through all three rounds, and a lost round that is revived or
// that ends the game. The checks read what the rest of the game reads: the shared variables,
// the session player table, the racer list, the music the null output plays, the analytics
// events and the preference store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "tests/support/game/session_game_world.h"

namespace session_game {
namespace {

using Names = std::vector<std::string>;

struct SessionIntegration : testing::Test {
  // Start-up, the start of the session and the opponents' arrival: the state every test
  // races from.
  void StartRace() {
    game.StartUp();
    game.NextState();
    game.AwaitOpponents();
    game.Controller().SetMovement(true);
  }
  // The table's entry of the racer eliminated in `round`, as its id (-1 for none).
  int LostId(int round) {
    const auto& entry = game.Table().LostPlayers().at(static_cast<size_t>(round));
    return entry ? entry->PlayerID : -1;
  }
  bool AtSpawnPoints() {
    for (const auto& entry : game.Racers().Objects()) {
      const engine::Vec3 at = entry.Get().Object().GetTransform().Position();
      if (at.z != 0.0f || at.y != 0.0f) return false;
    }
    return true;
  }

  SessionGame game;
};

TEST_F(SessionIntegration, StartUpPreparesTheSessionWithTheLobbyMusic) {
  game.StartUp();
  game.Frames(1);  // the player's racer is placed one frame after it is made

  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.RacerIds(), std::vector<int>{0});
  ASSERT_EQ(game.Table().SessionPlayers().size(), 4u);
  ASSERT_NE(game.Table().SessionPlayers()[0], nullptr);
  EXPECT_EQ(game.Table().SessionPlayers()[0]->Name, "player");
  EXPECT_EQ(game.Table().SessionPlayers()[0]->countryCode, "DE");  // the locale's answer, filled in place
  EXPECT_EQ(game.Table().LostPlayers().size(), 3u);
  EXPECT_NE(game.Track(), nullptr);
  EXPECT_EQ(game.Player().Object().GetTransform().Position(), engine::Vec3(-4.0f, 0.0f, 0.0f));
  EXPECT_EQ(game.Movable(), 0);
  // The mixer has its levels from the switches, and the lobby music plays on the music group.
  EXPECT_EQ(game.MixerLevel("MusicVolume"), -10.0f);
  EXPECT_EQ(game.MixerLevel("SoundsVolume"), 0.0f);
  ASSERT_TRUE(game.Heard("lobby").has_value());
  EXPECT_GT(*game.Heard("lobby"), 0.0f);
  // Nothing has started a level yet: the main screen's control raises the first state.
  EXPECT_EQ(game.Events("StartLevel"), 0);
}

TEST_F(SessionIntegration, AWonSessionRacesEveryRoundAndReloadsWithTheNextLevel) {
  ListRuns completed(game.List("commands/round_completed"));
  ListRuns lost(game.List("commands/player_lost"));
  game.StartUp();

  game.NextState();
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.RoundStartTime(), static_cast<float>(game.world.Time().GameTime()));
  EXPECT_EQ(game.EventNames(), (Names{"fb_mobile_activate_app", "FTUEStartLevel", "StartLevel"}));
  game.AwaitOpponents();
  std::vector<int> ids = game.RacerIds();
  EXPECT_EQ(ids.front(), 0);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
  for (int id = 1; id < 4; ++id) {
    const auto& row = game.Table().SessionPlayers()[static_cast<size_t>(id)];
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->PlayerID, id);
    const Names names{"Ada", "Bo", "Cy", "Di"};
    EXPECT_NE(std::find(names.begin(), names.end(), row->Name), names.end()) << row->Name;
    EXPECT_EQ(row->countryCode.size(), 2u) << row->countryCode;
  }

  game.Controller().SetMovement(true);
  EXPECT_EQ(game.Labels(), 4);
  EXPECT_EQ(game.Movable(), 4);

  // Three rounds, each won by the player; the opponent listed first of those left goes.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> before = game.RacerIds();
    const int firstOpponent = before.at(1);
    const float startedAt = game.RoundStartTime();
    engine::SceneObject* track = game.Track();

    game.TapToFinish();
    EXPECT_EQ(completed.Runs(), round + 1);
    EXPECT_EQ(LostId(round), firstOpponent);
    EXPECT_EQ(game.Table().LostPlayers()[static_cast<size_t>(round)],
              game.Table().SessionPlayers()[static_cast<size_t>(firstOpponent)]);  // the very row
    ASSERT_EQ(game.Handler().CompletedPlayers().size(), before.size() - 1);
    EXPECT_EQ(game.Handler().CompletedPlayers().front()->PlayerID().Value(), 0);
    std::vector<int> after = before;
    after.erase(after.begin() + 1);
    EXPECT_EQ(game.RacerIds(), after);
    EXPECT_EQ(game.Movable(), 0);
    game.Frames(1);  // the eliminated racer and its label are destroyed at the end of the frame
    EXPECT_EQ(game.Labels(), static_cast<int>(after.size()));
    if (round == 2) break;

    // The result screen's next button: a fresh track, everyone back on the start line.
    game.NextState();
    EXPECT_EQ(game.Round(), round + 1);
    EXPECT_GT(game.RoundStartTime(), startedAt);
    game.Frames(1);
    EXPECT_NE(game.Track(), track);
    EXPECT_TRUE(AtSpawnPoints());
    EXPECT_EQ(game.Movable(), 0);
    game.Controller().SetMovement(true);
    EXPECT_EQ(game.Movable(), static_cast<int>(after.size()));
    EXPECT_EQ(game.Labels(), static_cast<int>(after.size()));  // no second set of labels
  }
  EXPECT_EQ(lost.Runs(), 0);
  EXPECT_FALSE(game.PlayerLost());

  // The last next-state run ends the session: the level rises and is stored before the reload.
  GameCore::Commands::CommandList& nextState = game.List("commands/next_state");
  engine::Handle<GameLogic::Controllers::SessionStateController> ended = game.Controller();
  game.NextState();
  EXPECT_EQ(game.Level(), 1);
  EXPECT_EQ(game.StoredLevel(), 1);
  EXPECT_EQ(game.Events("FTUECompleteLevel"), 1);
  EXPECT_EQ(game.Events("CompleteLevel"), 1);
  EXPECT_TRUE(game.world.Scenes().HasPendingLoad());
  EXPECT_TRUE(nextState.Commands().empty());

  // The game scene again: a new session at the new level, its lobby music, its own lists.
  game.Frames(2);
  EXPECT_TRUE(ended.IsMissing());
  EXPECT_EQ(game.world.Scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(game.Level(), 1);
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.RacerIds(), std::vector<int>{0});
  EXPECT_EQ(game.Table().SessionPlayers()[1], nullptr);
  EXPECT_EQ(LostId(0), -1);
  ASSERT_TRUE(game.Heard("lobby").has_value());
  EXPECT_GT(*game.Heard("lobby"), 0.0f);
  EXPECT_EQ(nextState.Commands().size(), 2u);  // the new round handler's and the new session's

  game.NextState();
  EXPECT_EQ(game.Events("StartLevel"), 2);
  EXPECT_EQ(game.Events("FTUEStartLevel"), 1);  // level 1 is no first-time level
  game.AwaitOpponents();
}

TEST_F(SessionIntegration, ALostRoundRevivedAfterARewardedVideoIsRacedAgain) {
  ListRuns lost(game.List("commands/player_lost"));
  ListRuns restarted(game.List("commands/restart"));
  StartRace();
  engine::SceneObject* track = game.Track();

  // The player stands still; the three opponents finish and the player is the one left over.
  ASSERT_TRUE(game.RunUntil([&] { return lost.Runs() == 1; }, 5.0));
  EXPECT_TRUE(game.PlayerLost());
  EXPECT_EQ(LostId(0), 0);
  EXPECT_EQ(game.RacerIds().size(), 4u);  // the player stays for a revive
  ASSERT_EQ(game.Events("PlayerDeath"), 1);
  EXPECT_EQ(game.Event("PlayerDeath").parameters.at("deathType"), sdk::AppEventValue(1));  // eliminated

  // The revive screen shows a rewarded video and restarts the round on its reward. While the
  // video is on screen the game stands still and is silent; the video's own clock goes on.
  const sdk::SubscriptionId revive =
      game.ads.RewardedVideoAdRewardedEvent.Subscribe([&](const sdk::AdPlacement&) { game.Controller().RestartRound(); });
  game.adMediation.Init("0a1b2c3d", sdk::AdUnit::RewardedVideo);
  ASSERT_TRUE(game.RunUntil([&] { return game.adMediation.IsRewardedVideoAvailable(); }, 1.0));
  game.adMediation.ShowRewardedVideo();
  game.Frames(1);
  ASSERT_NE(game.adMediation.Overlay(), nullptr);
  EXPECT_EQ(game.world.Time().TimeScale(), 0.0f);
  EXPECT_EQ(game.Heard("lobby").value_or(-1.0f), 0.0f);
  const double pausedAt = game.world.Time().GameTime();
  ASSERT_TRUE(game.RunUntil([&] { return game.adMediation.Overlay() == nullptr; }, 3.0));
  EXPECT_EQ(game.world.Time().GameTime(), pausedAt);
  EXPECT_EQ(game.world.Time().TimeScale(), 1.0f);
  game.Frames(1);
  EXPECT_GT(game.Heard("lobby").value_or(0.0f), 0.0f);
  game.ads.RewardedVideoAdRewardedEvent.Unsubscribe(revive);

  // The same round on the same track, everyone back at the start and the flag cleared.
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.Track(), track);
  EXPECT_EQ(restarted.Runs(), 1);
  EXPECT_FALSE(game.PlayerLost());
  EXPECT_TRUE(AtSpawnPoints());
  EXPECT_EQ(game.Events("PlayerReviveSuccess"), 1);
  EXPECT_TRUE(game.Handler().CompletedPlayers().empty());

  // The round screen lets them go again; this time the player wins and an opponent goes.
  game.Controller().SetMovement(true);
  EXPECT_EQ(game.Labels(), 4);
  game.TapToFinish();
  EXPECT_NE(LostId(0), 0);
  EXPECT_EQ(game.RacerIds().size(), 3u);
  EXPECT_EQ(lost.Runs(), 1);
  game.NextState();
  EXPECT_EQ(game.Round(), 1);
}

TEST_F(SessionIntegration, AnInterstitialStopsTheRaceWhileItIsOnScreen) {
  StartRace();
  game.adMediation.Init("0a1b2c3d", sdk::AdUnit::Interstitial);
  game.adMediation.LoadInterstitial();
  ASSERT_TRUE(game.RunUntil([&] { return game.adMediation.IsInterstitialReady(); }, 1.0));
  game.adMediation.ShowInterstitial();
  game.Frames(1);
  EXPECT_EQ(game.world.Time().TimeScale(), 0.0f);
  const double pausedAt = game.world.Time().GameTime();
  game.adMediation.PressClose();
  game.Frames(1);
  EXPECT_EQ(game.world.Time().TimeScale(), 1.0f);
  EXPECT_EQ(game.world.Time().GameTime(), pausedAt) << "the frame that closes it still stood still";
  game.Frames(1);
  EXPECT_GT(game.world.Time().GameTime(), pausedAt);
}

TEST_F(SessionIntegration, ALostRoundEndedFromTheResultScreenKeepsTheLevel) {
  ListRuns lost(game.List("commands/player_lost"));
  game.world.Preferences().SetInt("playerLevel", 3);  // loaded by the player data service
  StartRace();
  EXPECT_EQ(game.Level(), 3);
  EXPECT_EQ(game.Events("FTUEStartLevel"), 0);
  ASSERT_TRUE(game.RunUntil([&] { return lost.Runs() == 1; }, 5.0));

  engine::Handle<GameLogic::Controllers::SessionStateController> ended = game.Controller();
  game.Controller().EndGame();
  EXPECT_EQ(game.Level(), 3);
  EXPECT_EQ(game.StoredLevel(), 3);  // a lost session is stored too
  EXPECT_EQ(game.Events("CompleteLevel"), 0);
  EXPECT_TRUE(game.world.Scenes().HasPendingLoad());

  game.Frames(2);
  EXPECT_TRUE(ended.IsMissing());
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.RacerIds(), std::vector<int>{0});
  EXPECT_EQ(LostId(0), -1);
  // The flag of the lost session is cleared by the first state of the next one.
  game.NextState();
  EXPECT_FALSE(game.PlayerLost());
  EXPECT_EQ(game.Events("StartLevel"), 2);
}

}  // namespace
}  // namespace session_game
