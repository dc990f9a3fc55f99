// A session played through its screens on tests/fixtures/screens_game: the start button, the
// countdown, the result screen's button, the revive offer with the simulated rewarded video in
// its branches, and the main screen's language, music and no-ads buttons.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/analytics_ads/ad_manager.h"
#include "game/analytics_ads/vantor_ads_data.h"
#include "game/core/variables/string_variable.h"
#include "game/screens/main/interstital_runner.h"
#include "game/screens/round/progress_bar.h"
#include "game/ui_core/ui_screen.h"
#include "tests/game/screens/screens_game.h"

namespace {

using screens_test::ScreensGame;

// The player stands still until the opponents have all finished: the player is the one left.
void LoseTheRound(ScreensGame& game) {
  ASSERT_TRUE(game.RunUntil([&] { return game.PlayerLost(); }, 6.0));
}

class ScreensFlow : public ::testing::Test {
 protected:
  ScreensGame game;
};

TEST_F(ScreensFlow, TheStartButtonShowsTheRoundScreenWhoseCountdownLetsTheRacersGo) {
  game.StartUp();
  EXPECT_EQ(game.Top(), "Main");
  EXPECT_EQ(game.Text("Main/StartButton/Caption"), "Tap to start");
  game.Press("Main/StartButton");
  EXPECT_EQ(game.Top(), "Round");
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.Text("Round/Level"), "Level 1");
  EXPECT_EQ(game.Text("Round/RoundLine"), "Round 1");
  EXPECT_EQ(game.Text("Round/Counter"), "3");
  EXPECT_EQ(game.Movable(), 0);
  game.AwaitOpponents();
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 4; }, 3.0));
  // Three seconds of countdown from the press, give or take the frames the press took.
  EXPECT_NEAR(game.world.Time().GameTime() - game.RoundStartTime(), 3.0, 0.2);
  EXPECT_EQ(game.Text("Round/Counter"), "");
  EXPECT_TRUE(game.Heard("race").has_value());

  // One marker per racer, the player's white, all at the start.
  auto& bar = *game.Find("Progress").GetComponent<ProgressBar>();
  ASSERT_EQ(bar.Markers().size(), 4u);
  int white = 0;
  for (const auto& [racer, marker] : bar.Markers()) {
    white += marker->Object().GetComponent<engine::Image>()->Color() == engine::Color{1, 1, 1, 1};
    EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 0.0f);
  }
  EXPECT_EQ(white, 1);
  // The player hops on: its marker moves right, the racers standing still stay at the left.
  game.Tap();
  game.Frames(10);
  const float playerAt = bar.Markers().front().second->AnchoredPosition().x;
  EXPECT_GT(playerAt, 0.0f);
  EXPECT_LT(playerAt, 900.0f);
}

TEST_F(ScreensFlow, AWonRoundShowsTheResultAndItsButtonStartsTheNextRound) {
  game.StartRound();
  // A nickname typed after the racers joined is the one the player's row shows, cut to 13.
  game.Asset<GameCore::Variables::StringVariable>("variables/nickname").SetValue("TwentyCharacterNames");
  game.TapToFinish();
  EXPECT_EQ(game.Top(), "Result");
  EXPECT_EQ(game.Text("Result/Header/Text"), "You made it!");
  EXPECT_EQ(game.Text("Result/NextButton/Caption"), "Next");
  EXPECT_TRUE(game.Find("Result/Glow").ActiveSelf());
  EXPECT_TRUE(game.Heard("between_race").has_value());
  EXPECT_TRUE(game.Heard("win").has_value());
  EXPECT_FALSE(game.Find("Progress").ActiveSelf());

  // The finishers in finishing order (the player first, by its nickname), then the eliminated one.
  const auto& completed = game.Handler().CompletedPlayers();
  ASSERT_EQ(completed.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(game.Text("Result/Rows/Row" + std::to_string(i) + "/Name"),
              i == 0 ? "TwentyCharact" : game.Table().SessionPlayers()[completed[i]->PlayerID().Value()]->Name);
  EXPECT_EQ(game.Text("Result/Rows/Row3/Name"), game.Table().LostPlayers()[0]->Name);
  // The lost marker sits on the first eliminated row.
  EXPECT_TRUE(game.Find("Result/Rows/Row3/LostMarker").ActiveSelf());
  const auto icon = [&](int i) { return game.Find("Result/Rounds/Icon" + std::to_string(i)).GetComponent<engine::Image>()->Sprite().y; };
  EXPECT_EQ((std::vector<int>{icon(0), icon(1), icon(2), icon(3)}), (std::vector<int>{0, 128, 128, 128}));

  game.Press("Result/NextButton");
  EXPECT_EQ(game.Top(), "Round");
  EXPECT_EQ(game.Round(), 1);
  EXPECT_EQ(game.Text("Round/RoundLine"), "Round 2");
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 3; }, 4.0));
  EXPECT_EQ(game.Find("Progress").GetComponent<ProgressBar>()->Markers().size(), 3u);
}

TEST_F(ScreensFlow, ALostRoundOffersTheReviveAndTheTimerRunsOutToTheLossResult) {
  game.StartRound();
  LoseTheRound(game);
  EXPECT_EQ(game.Top(), "Revive");
  const double shownAt = game.world.Time().GameTime();
  EXPECT_EQ(game.Text("Revive/ReviveButton/Caption"), "Revive");
  // The skip button is shrunk for two seconds, then grows in over a third of a second.
  EXPECT_EQ(game.Find("Revive/SkipButton").GetTransform().LocalScale().x, 0.0f);
  game.Seconds(1.9);
  EXPECT_EQ(game.Find("Revive/SkipButton").GetTransform().LocalScale().x, 0.0f);
  game.Seconds(0.5);
  EXPECT_FLOAT_EQ(game.Find("Revive/SkipButton").GetTransform().LocalScale().x, 1.0f);

  ASSERT_TRUE(game.RunUntil([&] { return game.Top() == "Result"; }, 4.0));
  EXPECT_NEAR(game.world.Time().GameTime() - shownAt, 5.0, 0.07);
  EXPECT_EQ(game.Text("Result/Header/Text"), "You are out!");
  EXPECT_EQ(game.Text("Result/NextButton/Caption"), "Restart");
  EXPECT_FALSE(game.Find("Result/Glow").ActiveSelf());
  EXPECT_TRUE(game.Heard("loss").has_value());
  EXPECT_EQ(game.Find("Result/Rounds/Icon0").GetComponent<engine::Image>()->Sprite().y, 64);
  EXPECT_EQ(game.Text("Result/Rows/Row3/Name"), "player");

  // Restart after a loss ends the session: the game scene is loaded again, the level kept.
  game.Press("Result/NextButton");
  game.Frames(3);
  EXPECT_EQ(game.Top(), "Main");
  EXPECT_EQ(game.Level(), 0);
}

TEST_F(ScreensFlow, TheSkipButtonEndsTheOfferAtOnce) {
  game.StartRound();
  LoseTheRound(game);
  game.Seconds(2.5);
  game.Press("Revive/SkipButton");
  EXPECT_EQ(game.Top(), "Result");
  // The timeout of the left offer does not show anything again.
  game.Seconds(3.0);
  EXPECT_EQ(game.Top(), "Result");
  EXPECT_EQ(game.UICore().ScreenStack().size(), 4u);
}

class ReviveOrders : public ::testing::TestWithParam<sdk::RewardOrder> {
 protected:
  ScreensGame game;
};

TEST_P(ReviveOrders, ARewardedVideoRestartsTheRoundOnTheRoundScreen) {
  game.adMediation.Settings().rewardOrder = GetParam();
  session_game::ListRuns restarted(game.List("commands/restart"));
  game.StartRound();
  LoseTheRound(game);
  ASSERT_TRUE(game.adMediation.IsRewardedVideoAvailable());
  game.Press("Revive/ReviveButton");
  ASSERT_NE(game.adMediation.Overlay(), nullptr);
  EXPECT_EQ(game.Events("PlayerReviveRequest"), 1);
  // The offer's timer stands still while the video plays, however long it takes.
  ASSERT_TRUE(game.RunUntil([&] { return game.adMediation.Overlay() == nullptr; }, 4.0));
  game.Frames(2);
  EXPECT_EQ(game.Top(), "Round");
  EXPECT_EQ(restarted.Runs(), 1);
  EXPECT_FALSE(game.PlayerLost());
  EXPECT_EQ(game.Round(), 0);
  EXPECT_EQ(game.Events("PlayerReviveSuccess"), 1);
  // The countdown again, then the round is raced anew; no result screen from the old offer.
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 4; }, 4.0));
  game.Seconds(3.0);
  EXPECT_EQ(game.Top(), "Round");
  EXPECT_EQ(game.ads.RewardedVideoAdClosedEvent.SubscriberCount(), 2);  // the ad manager and the session only
}

INSTANTIATE_TEST_SUITE_P(BothCallbackOrders, ReviveOrders,
                         ::testing::Values(sdk::RewardOrder::RewardedThenClosed, sdk::RewardOrder::ClosedThenRewarded));

TEST_F(ScreensFlow, AVideoClosedEarlyReopensTheOfferWithAFullTimer) {
  game.StartRound();
  LoseTheRound(game);
  game.Seconds(3.0);
  game.Press("Revive/ReviveButton");
  ASSERT_NE(game.adMediation.Overlay(), nullptr);
  game.adMediation.PressClose();
  game.Frames(2);
  EXPECT_EQ(game.Top(), "Revive");
  EXPECT_TRUE(game.PlayerLost());
  const double reopenedAt = game.world.Time().GameTime();
  ASSERT_TRUE(game.RunUntil([&] { return game.Top() == "Result"; }, 6.0));
  EXPECT_NEAR(game.world.Time().GameTime() - reopenedAt, 5.0, 0.13);
  EXPECT_EQ(game.Events("PlayerReviveSuccess"), 0);
}

TEST_F(ScreensFlow, WithNoVideoToShowTheReviveButtonDoesNothing) {
  game.adMediation.Settings().fillRate = 0.0f;
  game.StartRound();
  LoseTheRound(game);
  const double shownAt = game.world.Time().GameTime();
  game.Press("Revive/ReviveButton");
  EXPECT_EQ(game.adMediation.Overlay(), nullptr);
  EXPECT_EQ(game.Events("PlayerReviveRequest"), 0);
  ASSERT_TRUE(game.RunUntil([&] { return game.Top() == "Result"; }, 6.0));
  EXPECT_NEAR(game.world.Time().GameTime() - shownAt, 5.0, 0.07);
}

TEST_F(ScreensFlow, TheResultButtonAsksForInterstitialsUnderThePacingRule) {
  game.Asset<VantorAdsData>("data/vantor_ads").InterstitialTimeout = 4.0f;
  game.StartRound();
  // The main screen's interstitial hook does nothing: no ad, no clock started.
  game.Find("Main").GetComponent<UILogic::MainScreen::InterstitalRunner>()->ShowInterstitial();
  EXPECT_FALSE(AdManager::SwipeDone(game.world));

  game.TapToFinish();
  game.Press("Result/NextButton");  // the first ask starts the clock: too early
  EXPECT_EQ(game.adMediation.Overlay(), nullptr);
  EXPECT_TRUE(AdManager::SwipeDone(game.world));
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 3; }, 4.0));
  game.TapToFinish();
  ASSERT_GE(AdManager::InterstitialTimer(game.world), 4.0f);
  game.Press("Result/NextButton");
  game.Frames(1);
  ASSERT_NE(game.adMediation.Overlay(), nullptr);
  EXPECT_EQ(game.adMediation.Overlay()->format, sdk::AdFormat::Interstitial);
  EXPECT_EQ(game.world.Time().TimeScale(), 0.0f);
  EXPECT_EQ(game.Top(), "Round");
  EXPECT_EQ(game.Round(), 2);
}

TEST_F(ScreensFlow, WithAdsTurnedOffTheResultButtonAsksForNone) {
  game.StartUp();
  game.Press("Main/NoAdsButton");
  EXPECT_FALSE(game.Asset<GameCore::Variables::BoolVariable>("variables/ads_enabled").Value());
  game.Press("Main/NoAdsButton");
  EXPECT_FALSE(game.Asset<GameCore::Variables::BoolVariable>("variables/ads_enabled").Value());
  game.Press("Main/StartButton");
  game.AwaitOpponents();
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 4; }, 4.0));
  game.TapToFinish();
  game.Press("Result/NextButton");
  EXPECT_FALSE(AdManager::SwipeDone(game.world));
  EXPECT_EQ(game.Top(), "Round");
}

TEST_F(ScreensFlow, TheLanguageButtonChangesEveryVisibleTextAndSkipsDisabledLanguages) {
  game.StartUp();
  const std::vector<std::string> labels{"Main/StartButton/Caption", "Main/LanguageButton/Caption", "Main/MusicButton/Caption",
                                        "Main/NoAdsButton/Caption"};
  const auto texts = [&] {
    std::vector<std::string> shown;
    for (const auto& label : labels) shown.push_back(game.Text(label));
    return shown;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"Tap to start", "Language", "Music", "No ads"}));
  game.Press("Main/LanguageButton");
  EXPECT_EQ(game.localization->CurrentLanguage(), "Russian");  // German is switched off
  EXPECT_EQ(texts(), (std::vector<std::string>{"Нажмите, чтобы начать", "Язык", "Музыка", "Без рекламы"}));
  game.Press("Main/StartButton");
  EXPECT_EQ(game.Text("Round/Level"), "Уровень 1");
  EXPECT_EQ(game.Text("Round/RoundLine"), "Раунд 1");
  game.Press("Main/LanguageButton");  // hidden now: the press reaches nothing
  EXPECT_EQ(game.localization->CurrentLanguage(), "Russian");
  EXPECT_EQ(game.world.Preferences().GetString(std::string(sdk::Localization::kPreferenceKey), ""), "ru");
}

TEST_F(ScreensFlow, TheLanguageButtonWrapsRoundToTheFirstLanguage) {
  game.StartUp();
  game.Press("Main/LanguageButton");
  game.Press("Main/LanguageButton");
  EXPECT_EQ(game.localization->CurrentLanguage(), "English");
  EXPECT_EQ(game.Text("Main/StartButton/Caption"), "Tap to start");
}

TEST_F(ScreensFlow, TheMusicToggleFlipsItsFlagAndItsTint) {
  game.StartUp();
  auto& music = game.Asset<GameCore::Variables::BoolVariable>("variables/music_enabled");
  const auto tint = [&] { return game.Find("Main/MusicButton").GetComponent<engine::Image>()->Color(); };
  ASSERT_TRUE(music.Value());
  EXPECT_EQ(tint(), (engine::Color{0.3f, 0.8f, 0.6f, 1.0f}));
  game.Press("Main/MusicButton");
  EXPECT_FALSE(music.Value());
  EXPECT_EQ(tint(), (engine::Color{0.6f, 0.6f, 0.6f, 1.0f}));
  game.Press("Main/MusicButton");
  EXPECT_TRUE(music.Value());
}

TEST_F(ScreensFlow, AButtonWhoseExtensionIsGoneDoesNothing) {
  struct Case {
    const char* button;
    const char* extension;
  };
  const Case cases[] = {{"Main/LanguageButton", "ChangeLanguageButton"}, {"Main/MusicButton", "UIBoolSwitcherButton"}};
  game.StartUp();
  auto& music = game.Asset<GameCore::Variables::BoolVariable>("variables/music_enabled");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    engine::Component* extension = nullptr;
    for (const auto& component : game.Find("Main").Components())
      if (component->TypeName() == std::string_view(c.extension)) extension = component.get();
    ASSERT_NE(extension, nullptr);
    game.world.Destroy(*extension);
    game.Frames(1);
    game.Press(c.button);
    EXPECT_EQ(game.localization->CurrentLanguage(), "English");
    EXPECT_TRUE(music.Value());
  }
}

}  // namespace

namespace {

TEST_F(ScreensFlow, TheProgressBarDropsTheMarkerOfARacerGoneAndMeasuresNothingWithoutRacers) {
  game.StartUp();
  auto& bar = *game.Find("Progress").GetComponent<ProgressBar>();
  bar.Show();  // nobody spawned yet but the player, who stands on no track's start distance
  game.Frames(2);
  for (const auto& [racer, marker] : bar.Markers()) EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 0.0f);
  bar.Finish();
  EXPECT_TRUE(bar.Markers().empty());
  EXPECT_FALSE(game.Find("Progress").ActiveSelf());

  game.Press("Main/StartButton");
  game.AwaitOpponents();
  ASSERT_TRUE(game.RunUntil([&] { return game.Movable() == 4; }, 4.0));
  ASSERT_EQ(bar.Markers().size(), 4u);
  bar.Show();  // again: no second marker for anyone
  EXPECT_EQ(bar.Markers().size(), 4u);
  engine::SceneObject* marker = &bar.Markers().back().second->Object();
  game.world.Destroy(game.Racer(game.RacerIds().back()).Object());
  game.Frames(2);
  EXPECT_EQ(bar.Markers().size(), 3u);
  for (const auto& [racer, kept] : bar.Markers()) EXPECT_NE(&kept->Object(), marker);
}

}  // namespace
