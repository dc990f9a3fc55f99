/*
 * Runs the ad manager in a small start-up scene over a simulated ad SDK, and observes it through
 * the analytics events in a sink, the "Ads" log lines and the interstitial timer. Boot() wires the
 * services, writes the scene and runs it until the first loads are answered; a test then shows
 * ads, moves time on and reads what is new. Events() and Lines() each return what arrived since
 * their last call, so calling one and ignoring the result clears the ground for the next check.
 * The timer's rules are tested first, then the rewarded branches, each SDK callback, bad data, the
 * runner and the UI facade.
 */
#include "game/analytics_ads/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/analytics_ads/ad_runner.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_manager.h"
#include "game/game_types.h"
#include "sdk/ads/ad_callback_raiser.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/social/memory_event_sink.h"
#include "tests/support/disk_files.h"
#include "tests/support/temp_directory.h"

namespace {

using Names = std::vector<std::string>;

constexpr float kStep = 0.25f;  // exact in binary: counted seconds add up without rounding
// Written into the ad data asset, then searched for in the log, where it must not appear.
constexpr const char* kAppKey = "1a2b3c4d";

// A start-up scene with the analytics facade and the ad manager, its UI facade and (when
// asked) the start-up runner, over the simulated ad SDK and a social SDK that is already up.
class AdManagerTest : public testing::Test {
 protected:
  // The types are registered and the pack's manifest and ad data written before the content
  // library is made. The scene file is left to Boot(), because its components depend on the test.
  AdManagerTest() {
    engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    world.Log().AddSink(log);
    social.Init(nullptr);
    world.Tick(kStep);
    pack.Write("manifest.json", R"({"scenes": ["scenes/boot"]})");
    // The 30 second timeout set here is the limit that the timer tests count toward.
    pack.Write("data/vantor_ads.json", std::string(R"({"type": "VantorAdsData", "fields": {"AdsAndroidAppKey": ")") +
                                           kAppKey + R"(", "InterstitialTimeout": 30}})");
    // The world takes ownership of the library; the raw pointer kept beside it is good for as long
    // as the world holds it.
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Path());
    library = content.get();
    world.SetContent(std::move(content));
  }

  // Builds the scene and runs until the first loads are answered; `runnerLevel` >= 0 adds an
  // ADRunner with that level.
  void Boot(sdk::SimulatedAdSettings settings = {}, int runnerLevel = -1) {
    // The services are in place before the scene loads, so its components can find them from their
    // first frame.
    ads = std::make_unique<sdk::SimulatedAdMediation>(world, callbacks, settings);
    GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world);
    outside.social = &social;
    outside.ads = &callbacks;
    outside.adMediation = ads.get();
    std::string runner;
    // The fragment starts with a comma because it is appended to the component list of the "Ads"
    // object, after VantorAdsManager.
    if (runnerLevel >= 0)
      runner = R"(, {"type": "ADRunner", "fields": {"_playerLevel": {"Constant": )" + std::to_string(runnerLevel) + "}}}";
    pack.Write("scenes/boot.json", R"({"objects": [
      {"name": "Analytics", "components": [{"type": "VantorAdsAnalytics"}]},
      {"name": "Ads", "components": [{"type": "AdManager", "fields": {"VantorAdsData": "@data/vantor_ads"}},
                                     {"type": "VantorAdsManager"})" + runner + "]}]}");
    // A failed ASSERT leaves Boot() but not the calling test, which would go on without a scene.
    ASSERT_TRUE(library->LoadManifest());
    world.Scenes().LoadScene(0);
    Run(settings.loadDelay + 2 * kStep);
  }
  // Adding a half before the cast rounds to the nearest whole step: 4.25 seconds gives 17 + 0.5,
  // cut to 17 ticks.
  void Run(double seconds) { world.Run(static_cast<int>(seconds / kStep + 0.5), kStep); }

  // Dereferences the instance without a check, so it may be called only while a manager exists.
  AdManager& Manager() { return *AdManager::Instance(world); }
  float Timer() { return AdManager::InterstitialTimer(world); }
  // Names of the analytics events sent since the last call.
  Names Events() {
    // `seen` marks how far the sink has been read and moves to its end on each call. The sink
    // itself is not cleared, so tests can still look at earlier events and their parameters.
    Names names;
    for (size_t i = seen; i < sink->events.size(); ++i) names.push_back(sink->events[i].name);
    seen = sink->events.size();
    return names;
  }
  // The ad manager's log lines since the last call.
  Names Lines() {
    Names lines;
    for (size_t i = seenLines; i < log->entries.size(); ++i)
      if (log->entries[i].context == "Ads") lines.push_back(log->entries[i].text);
    // Moves past entries of other contexts as well, so they are not looked at again.
    seenLines = log->entries.size();
    return lines;
  }
  // Counts game time until the timer reads `seconds`.
  void CountTo(float seconds) {
    while (Timer() < seconds) world.Tick(kStep);
  }

  // Members are destroyed in reverse order. The world therefore goes before the type registry it
  // points to and before the pack directory its content was read from.
  hop_test::TempDirectory pack{"ads_pack"};
  engine::TypeRegistry types;
  sdk::AdCallbacks callbacks;  // outlives the world's listeners
  engine::World world{engine::WorldOptions{.types = &types}};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<sdk::MemoryEventSink> sink = std::make_shared<sdk::MemoryEventSink>();
  // Built from the world and the sink, so it has to be declared after both.
  sdk::LocalSocialSdk social{world, sink};
  std::unique_ptr<sdk::SimulatedAdMediation> ads;
  engine::ContentLibrary* library = nullptr;
  size_t seen = 0;
  size_t seenLines = 0;
};

TEST_F(AdManagerTest, AtStartItStartsEachUnitRequestsTheBannerAndAnInterstitialAndNeverLogsTheKey) {
  Boot();
  EXPECT_EQ(Manager().YOUR_APP_KEY, kAppKey);
  EXPECT_TRUE(ads->AdaptersDebug());
  EXPECT_TRUE(ads->TracksNetworkState());
  for (sdk::AdUnit unit : {sdk::AdUnit::RewardedVideo, sdk::AdUnit::Interstitial, sdk::AdUnit::Banner})
    EXPECT_TRUE(ads->IsInitialised(unit));
  EXPECT_EQ(ads->Banner().position, sdk::BannerPosition::Bottom);
  EXPECT_EQ(ads->Banner().size, (sdk::BannerSize{320, 50}));
  EXPECT_TRUE(ads->Banner().visible);
  // This is the first call to Events(), so the list covers everything since the fixture was built.
  // Its order is checked too: both requests come before any load is answered.
  EXPECT_EQ(Events(), (Names{"fb_mobile_activate_app", "ads_banner_get", "ads_inter_get", "ads_video_availability_change",
                             "ads_inter_loaded", "ads_banner_loaded"}));
  EXPECT_EQ(Lines(), (Names{"KRO banner and inter get", "KRO RewardedVideoAvailabilityChangedEvent True",
                            "KRO InterstitialAdReadyEvent", "KRO BannerAdLoadedEvent"}));
  // Searches every log entry, not just those of the "Ads" context.
  for (const engine::LogEntry& entry : log->entries) EXPECT_EQ(entry.text.find(kAppKey), std::string::npos) << entry.text;
}

TEST_F(AdManagerTest, TheFirstAttemptIsRefusedAndStartsTheClockWhichLetsOneThroughAtExactlyTheTimeout) {
  Boot();
  Lines();
  // SwipeDone tells whether the clock is running. It is still false after Boot(), so the ten
  // seconds that follow leave the timer at zero.
  EXPECT_FALSE(AdManager::SwipeDone(world));
  Run(10.0);
  EXPECT_EQ(Timer(), 0.0f) << "nothing is counted before the first attempt";

  // Refused because the timer reads 0, yet the attempt itself sets the clock going.
  EXPECT_FALSE(Manager().ShowInterstitial());
  EXPECT_TRUE(AdManager::SwipeDone(world));
  EXPECT_EQ(Lines(), (Names{"InterstitialTimer < InterstitialTimeout"}));

  CountTo(29.75f);
  EXPECT_FALSE(Manager().ShowInterstitial());
  // 29.9 is still refused, so the limit is not reached by rounding up.
  AdManager::SetInterstitialTimer(world, 29.9f);
  EXPECT_FALSE(Manager().ShowInterstitial());
  // Back on a multiple of the step, so that one tick lands on exactly 30. A timer equal to the
  // timeout is enough, since the refusal needs it to be less.
  AdManager::SetInterstitialTimer(world, 29.75f);
  world.Tick(kStep);
  EXPECT_EQ(Timer(), 30.0f);
  Events();
  EXPECT_TRUE(Manager().ShowInterstitial());
  EXPECT_EQ(Timer(), 0.0f);
  // Three calls since the last reading: two refusals, at 29.75 and 29.9, and the one that showed.
  EXPECT_EQ(Lines(), (Names{"InterstitialTimer < InterstitialTimeout", "InterstitialTimer < InterstitialTimeout",
                            "ShowInterstitial"}));
  // Gives the opened and showed callbacks a frame to arrive before the events are read.
  world.Tick(kStep);
  EXPECT_EQ(Events(), (Names{"ads_inter_opened", "ads_inter_postRound_opened", "ads_inter_showed",
                             "ads_inter_postRound_showed"}));
}

TEST_F(AdManagerTest, GameTimeStandingStillCountsNothingTowardTheTimeout) {
  Boot();
  // Asking whether an interstitial is ready is enough to start the clock; nothing has to be shown.
  Manager().isInterstitialReady();
  EXPECT_TRUE(AdManager::SwipeDone(world));
  Run(10.0);
  // At time scale 0 the 240 ticks of the next minute add nothing, so the timer counts scaled game
  // time and stays at 10.
  world.Time().SetTimeScale(0.0f);
  Run(60.0);
  world.Time().SetTimeScale(1.0f);
  EXPECT_EQ(Timer(), 10.0f);
  EXPECT_FALSE(Manager().ShowInterstitial());
}

TEST_F(AdManagerTest, ADueInterstitialThatIsNotReadyReportsItKeepsTheTimerAndTheNextReadyOneShowsAtOnce) {
  // With a fill rate of 0 no ad loads, so the timer can run out with nothing to show.
  Boot({.fillRate = 0.0f});
  Manager().ShowInterstitial();
  CountTo(30.0f);
  Events();
  Lines();
  // The timeout is passed, so this gets as far as the readiness check. It fails there, with an
  // error event and its own log line, and without setting the timer back.
  EXPECT_FALSE(Manager().ShowInterstitial());
  EXPECT_EQ(Events(), (Names{"ads_inter_get_error"}));
  EXPECT_EQ(Lines(), (Names{"KRO ShowInterstitial: no interstitial is ready"}));
  const float timer = Timer();
  EXPECT_GE(timer, 30.0f);

  // The simulated SDK's settings can be changed while it runs. The load is asked for again here,
  // and the run after it leaves time for the answer.
  ads->Settings().fillRate = 1.0f;
  ads->LoadInterstitial();
  Run(1.25);
  EXPECT_GT(Timer(), timer);
  // The timer kept counting past 30 in the meantime, so no new wait is needed.
  EXPECT_TRUE(Manager().ShowInterstitial());
  EXPECT_EQ(Timer(), 0.0f);
}

TEST_F(AdManagerTest, ARewardSetsTheTimerBackSoTheNextInterstitialComesThirtyCountedSecondsAfterIt) {
  Boot({.rewardedVideoLength = 4.0});
  Manager().ShowInterstitial();
  CountTo(30.0f);
  ASSERT_TRUE(Manager().ShowInterstitial());
  // Loads the interstitial for the final check, so that the timer alone decides there.
  ads->LoadInterstitial();
  // Five seconds short of the timeout: without the reward's reset, the next interstitial would be
  // due after those five.
  CountTo(25.0f);
  Manager().ShowRewardedVideo();
  world.Time().SetTimeScale(0.0f);  // as the session does while the video is open
  // The four second video plus one step. The simulated SDK plays on while game time stands still.
  Run(4.25);
  world.Time().SetTimeScale(1.0f);
  // Zero, not 25, so the reward did the reset. With game time stopped nothing has been added
  // since, and the thirty seconds start from here.
  EXPECT_EQ(Timer(), 0.0f);
  CountTo(29.75f);
  Lines();
  EXPECT_FALSE(Manager().ShowInterstitial());
  EXPECT_EQ(Lines(), Names{"InterstitialTimer < InterstitialTimeout"});
  world.Tick(kStep);
  EXPECT_TRUE(Manager().ShowInterstitial());
}

// One way a rewarded video can end: how the simulated SDK behaves, whether the player closes it
// early, and the events expected in order.
struct RewardedBranch {
  const char* name;
  sdk::SimulatedAdSettings settings;
  bool closeEarly;
  Names events;  // availability changes left out
};

// Adds the parameter to the shared fixture, so these tests use the same Boot() and readers as the
// others.
class AdManagerRewardedBranchTest : public AdManagerTest, public testing::WithParamInterface<RewardedBranch> {};

TEST_P(AdManagerRewardedBranchTest, EveryRewardedBranchOfTheSdkReachesTheAnalyticsInItsOrder) {
  const RewardedBranch& branch = GetParam();
  Boot(branch.settings);
  Events();
  ASSERT_TRUE(VantorAdsManager::Instance(world)->IsRewardedVideoAvailable());
  // Goes through the UI facade, so the path from there to the manager and the SDK is covered as
  // well.
  VantorAdsManager::Instance(world)->ShowRewardedVideo();
  if (branch.closeEarly) {
    // One second in, with the video still playing, so the close comes before any reward.
    Run(1.0);
    ads->PressClose();
  }
  Run(branch.settings.rewardedVideoLength + 1.0);
  Names events = Events();
  // The expected lists leave these events out, so they are removed before the comparison.
  std::erase(events, "ads_video_availability_change");
  EXPECT_EQ(events, branch.events);
  const bool rewarded = std::find(events.begin(), events.end(), "ads_video_skipButton_rewarded") != events.end();
  if (branch.settings.showFailure) {
    // Reads the newest event of the sink, so the error has to be the last thing reported. The
    // numeric code 520 arrives as a string.
    const sdk::AppEvent& error = sink->events.back();
    EXPECT_EQ(error.parameters.at("code"), sdk::AppEventValue(std::string("520")));
    EXPECT_EQ(error.parameters.at("description"), sdk::AppEventValue(std::string("Internal error")));
  }
  // Ties the reward to the branch's own flags as well as to its list: it comes exactly when the
  // video was neither closed early nor failed to show.
  EXPECT_EQ(rewarded, !branch.closeEarly && !branch.settings.showFailure);
}

// What a video watched to its end reports before the reward and the close, which can follow in
// either order.
const Names kWatched = {"ads_video_started", "ads_video_skipButton_started", "ads_video_ended", "ads_video_skipButton_ended"};

// Takes `first` by value, so the shared kWatched list stays as it is.
Names Then(Names first, const Names& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The four branches are both orders of reward and close, a close before the end, and a failure to
// show. Each name becomes part of the test's name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Branches, AdManagerRewardedBranchTest,
    testing::Values(
        RewardedBranch{"RewardedThenClosed", {.rewardOrder = sdk::RewardOrder::RewardedThenClosed}, false,
                       Then(kWatched, {"ads_video_skipButton_rewarded", "ads_video_skipButton_closed"})},
        RewardedBranch{"ClosedThenRewarded", {.rewardOrder = sdk::RewardOrder::ClosedThenRewarded}, false,
                       Then(kWatched, {"ads_video_skipButton_closed", "ads_video_skipButton_rewarded"})},
        RewardedBranch{"ClosedEarly", {}, true,
                       {"ads_video_started", "ads_video_skipButton_started", "ads_video_skipButton_closed"}},
        RewardedBranch{"ShowFails", {.showFailure = sdk::AdError{520, "Internal error"}}, false, {"ads_video_show_error"}}),
    [](const testing::TestParamInfo<RewardedBranch>& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, WithNothingAvailableTheRewardedVideoRequestDoesNothing) {
  Boot({.fillRate = 0.0f});
  Events();
  Lines();
  // Once Boot()'s events and lines are dropped, neither the query nor the request may add one, not
  // even an error as the interstitial does.
  EXPECT_FALSE(Manager().isRewardedVideoAvailable());
  Manager().ShowRewardedVideo();
  Run(2.0);
  EXPECT_EQ(Events(), Names{});
  EXPECT_EQ(Lines(), Names{});
}

TEST_F(AdManagerTest, EachSdkCallbackIsLoggedAndReportedWithItsEvents) {
  struct Row {
    const char* line;
    Names events;
  };
  // Rows are matched to AdCallbackRaiser::Names() by index, so they must keep its order. The array
  // has a fixed size: an extra row would not compile, but a missing one would leave a null line.
  // The space that ends some banner lines is part of the expected text.
  const Row rows[sdk::AdCallbackRaiser::kCallbackCount] = {
      {"KRO RewardedVideoAdOpenedEvent", {}},
      {"KRO RewardedVideoAdClosedEvent", {"ads_video_skipButton_closed"}},
      {"KRO RewardedVideoAvailabilityChangedEvent True", {"ads_video_availability_change"}},
      {"KRO RewardedVideoAdStartedEvent", {"ads_video_started", "ads_video_skipButton_started"}},
      {"KRO RewardedVideoAdEndedEvent", {"ads_video_ended", "ads_video_skipButton_ended"}},
      {"KRO RewardedVideoAdRewardedEvent placement: DefaultRewardedVideo, reward: Revive x1", {"ads_video_skipButton_rewarded"}},
      {"KRO RewardedVideoAdShowFailedEvent code: 509, description: No ads to show", {"ads_video_show_error"}},
      {"KRO InterstitialAdReadyEvent", {"ads_inter_loaded"}},
      {"KRO InterstitialAdLoadFailedEvent code: 509, description: No ads to show", {"ads_inter_load_error"}},
      {"KRO InterstitialAdShowSucceededEvent", {"ads_inter_showed", "ads_inter_postRound_showed"}},
      {"KRO InterstitialAdShowFailedEvent code: 509, description: No ads to show", {"ads_inter_show_error"}},
      {"KRO InterstitialAdClickedEvent", {"ads_inter_clicked", "ads_inter_postRound_clicked"}},
      {"KRO InterstitialAdOpenedEvent", {"ads_inter_opened", "ads_inter_postRound_opened"}},
      {"KRO InterstitialAdClosedEvent", {"ads_inter_returned", "ads_inter_postRound_returned"}},
      {"KRO BannerAdLoadedEvent", {"ads_banner_loaded"}},
      {"KRO BannerAdLoadFailedEvent code: 509, description: No ads to show", {"ads_banner_load_error"}},
      {"KRO BannerAdClickedEvent ", {"ads_banner_clicked"}},
      {"KRO BannerAdScreenPresentedEvent ", {"ads_banner_opened"}},
      {"KRO BannerAdScreenDismissedEvent ", {"ads_banner_returned"}},
      {"KRO BannerAdLeftApplicationEvent ", {}},
  };
  Boot();
  Events();
  Lines();
  // Raises the callbacks directly, without the simulated SDK, so each can be tried alone with the
  // raiser's default arguments.
  sdk::AdCallbackRaiser raiser(callbacks);
  for (size_t i = 0; i < sdk::AdCallbackRaiser::kCallbackCount; ++i) {
    const std::string_view name = sdk::AdCallbackRaiser::Names()[i];
    SCOPED_TRACE(name);
    // Noted before the raise, because Events() moves its own mark to the end and the parameter
    // check below still needs the start.
    const size_t first = sink->events.size();
    raiser.Raise(name);
    EXPECT_EQ(Lines(), Names{rows[i].line});
    EXPECT_EQ(Events(), rows[i].events);
    for (size_t e = first; e < sink->events.size(); ++e) {
      const sdk::AppEvent& event = sink->events[e];
      EXPECT_EQ(event.valueToSum, 0.0f);
      // Parameters follow from the event's name: errors carry code and description, an
      // availability change carries "True" or "False", and the others carry none.
      if (event.name.ends_with("_error")) {
        EXPECT_EQ(event.parameters, (sdk::AppEventParameters{{"code", std::string("509")}, {"description", std::string("No ads to show")}}));
      } else if (event.name == "ads_video_availability_change") {
        EXPECT_EQ(event.parameters, (sdk::AppEventParameters{{"availability", std::string("True")}}));
      } else {
        EXPECT_TRUE(event.parameters.empty());
      }
    }
  }
  // The table covered availability with the default, True; this covers the other value.
  raiser.Raise("RewardedVideoAvailabilityChangedEvent", {.available = false});
  EXPECT_EQ(Lines(), Names{"KRO RewardedVideoAvailabilityChangedEvent False"});
  EXPECT_EQ(sink->events.back().parameters.at("availability"), sdk::AppEventValue(std::string("False")));
}

TEST_F(AdManagerTest, ItListensToTheSdkOnlyWhileEnabledAndPassesThePauseOn) {
  Boot();
  Lines();
  // One subscription for each of the 20 callbacks in the table above.
  EXPECT_EQ(callbacks.SubscriberCount(), 20);
  Manager().SetEnabled(false);
  EXPECT_EQ(callbacks.SubscriberCount(), 0);
  sdk::AdCallbackRaiser(callbacks).Raise("InterstitialAdClickedEvent");
  EXPECT_EQ(Lines(), Names{});
  Manager().SetEnabled(true);
  // Back to 20 and not 40: enabling again must not add a second set, or every event would be
  // reported twice.
  EXPECT_EQ(callbacks.SubscriberCount(), 20);

  world.SendApplicationPause(true);
  EXPECT_TRUE(ads->IsPaused());
  world.SendApplicationPause(false);
  EXPECT_FALSE(ads->IsPaused());
}

// One value below the range and one far above it, as a day has 86400 seconds. The asset must fail
// to load, and the problem must give the path of the field.
TEST_F(AdManagerTest, ATimeoutOutsideZeroToADayIsRefusedNamingTheField) {
  for (const char* timeout : {"-5", "1e9"}) {
    pack.Write("data/bad_timeout.json", std::string(R"({"type": "VantorAdsData", "fields": {"InterstitialTimeout": )") + timeout + "}}");
    // A new world and library for each value, so the first problem listed belongs to the file just
    // written and nothing loaded earlier is reused.
    engine::World fresh{engine::WorldOptions{.types = &types}};
    engine::ContentLibrary own(fresh, types, hop_test::DiskFiles(), pack.Path());
    EXPECT_EQ(own.FindAsset<VantorAdsData>("data/bad_timeout"), nullptr) << timeout;
    // Stops the test here if there are no problems, since front() needs at least one.
    ASSERT_FALSE(own.Problems().empty());
    EXPECT_NE(own.Problems().front().Line().find("/fields/InterstitialTimeout"), std::string::npos) << own.Problems().front().Line();
  }
}

class ADRunnerTest : public AdManagerTest, public testing::WithParamInterface<int> {};

TEST_P(ADRunnerTest, AttemptsOneInterstitialAtItsStartFromLevelOneOn) {
  const int level = GetParam();
  Boot({}, level);
  // The manager's first attempt starts the clock, so SwipeDone shows whether the runner made one.
  EXPECT_EQ(AdManager::SwipeDone(world), level > 0);
  Names lines = Lines();
  // A first attempt is refused with this line, so counting the line counts the attempts: none at
  // level 0, one from level 1 on.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "InterstitialTimer < InterstitialTimeout"), level > 0 ? 1 : 0);
  Run(5.0);
  EXPECT_EQ(Lines(), Names{}) << "it acts once";
}

// Level 0 and level 1 lie on either side of the limit; level 4 shows that higher levels act the
// same.
INSTANTIATE_TEST_SUITE_P(Levels, ADRunnerTest, testing::Values(0, 1, 4),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST_F(AdManagerTest, TheUiFacadeForwardsToTheManagerAndFailsPlainlyWithoutOne) {
  Boot();
  VantorAdsManager& facade = *VantorAdsManager::Instance(world);
  EXPECT_FALSE(AdManager::SwipeDone(world));
  EXPECT_TRUE(facade.IsInterstitialAvailable());
  EXPECT_TRUE(AdManager::SwipeDone(world)) << "the query starts the clock";
  // An interstitial is ready, but the timer is far below the timeout, so the facade passes on the
  // manager's refusal.
  EXPECT_FALSE(facade.ShowInterstitial());
  // Sets the timer straight to the timeout instead of counting 120 steps.
  AdManager::SetInterstitialTimer(world, 30.0f);
  EXPECT_TRUE(facade.ShowInterstitial());

  // Destroys the manager component alone; the facade on the same object stays, so the reference to
  // it still holds.
  world.Destroy(Manager());
  world.Tick(kStep);
  ASSERT_EQ(AdManager::Instance(world), nullptr);
  // Without a manager the facade throws, so a missing manager cannot be mistaken for "no video
  // available".
  EXPECT_THROW(facade.IsRewardedVideoAvailable(), engine::MissingReferenceError);
}

}  // namespace
