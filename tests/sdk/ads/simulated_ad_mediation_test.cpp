/*
 * Drives a simulated ad SDK through an engine world and compares the callbacks it raises, as text
 * and in order, with the expected ones. Load and show calls only make a request; the answers
 * arrive during world.Tick, so the tests step the world before they read the recorder. The ad
 * clock follows real time, not the game's time scale. Take returns the calls recorded so far and
 * empties the list, which is why many tests call it right after Started, to drop the load answers.
 */
#include "sdk/ads/simulated_ad_mediation.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/support/ad_call_recorder.h"

namespace sdk {
namespace {

using Calls = std::vector<std::string>;

// A quarter is exact in binary, so adding up steps brings no rounding error into times such as
// 2.75.
constexpr float kStep = 0.25f;
constexpr const char* kKey = "0123abcd";

class SimulatedAdMediationTest : public ::testing::Test {
 protected:
  SimulatedAdMediationTest() { world.Log().AddSink(log); }

  // Seconds of real time, in steps of a quarter second.
  void Run(double seconds) { world.Run(static_cast<int>(seconds / kStep + 0.5), kStep); }

  // An SDK with every unit started and its first loads answered.
  SimulatedAdMediation& Started(SimulatedAdSettings settings = {}) {
    ads = std::make_unique<SimulatedAdMediation>(world, callbacks, std::move(settings));
    for (AdUnit unit : {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}) ads->Init(kKey, unit);
    ads->LoadInterstitial();
    ads->LoadBanner(BannerSize{}, BannerPosition::Bottom);
    // One step more than the delay, so loads that fall due between two steps have been answered
    // too.
    Run(ads->Settings().loadDelay + kStep);
    return *ads;
  }

  AdCallbacks callbacks;
  hop_test::AdCallRecorder recorder{callbacks};
  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  // Declared last and so destroyed first, while the world and the callbacks it was given still
  // exist.
  std::unique_ptr<SimulatedAdMediation> ads;
};

TEST_F(SimulatedAdMediationTest, LoadsAnswerAfterTheirDelayWithAnAdEachWhenEverythingFills) {
  ads = std::make_unique<SimulatedAdMediation>(world, callbacks, SimulatedAdSettings{.loadDelay = 2.0});
  for (AdUnit unit : {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}) ads->Init(kKey, unit);
  ads->LoadInterstitial();
  ads->LoadBanner(BannerSize{}, BannerPosition::Bottom);
  // Seven steps, one short of the 2.0 delay; the next quarter second brings all three answers.
  Run(1.75);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());

  Run(0.25);
  // No call asked for the video: Init starts its load, whereas the interstitial and the banner
  // need a Load call of their own.
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent True", "InterstitialAdReadyEvent",
                                    "BannerAdLoadedEvent"}));
  EXPECT_TRUE(ads->IsInterstitialReady());
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  const BannerState& banner = ads->Banner();
  EXPECT_TRUE(banner.loaded && banner.visible);
  EXPECT_EQ(banner.size, (BannerSize{320, 50}));
  EXPECT_EQ(banner.position, BannerPosition::Bottom);
}

TEST_F(SimulatedAdMediationTest, ARewardedVideoWatchedToTheEndReportsEachStepAndPaysInTheSetOrder) {
  struct Case {
    RewardOrder order;
    Calls end;
  };
  const std::string reward = "RewardedVideoAdRewardedEvent placement: DefaultRewardedVideo, reward: Revive x1";
  // The cases differ only in whether the reward comes before or after the close, so a listener
  // cannot take the close as a sign that no reward will follow.
  for (const Case& c : {Case{RewardOrder::RewardedThenClosed, {"RewardedVideoAdEndedEvent", reward, "RewardedVideoAdClosedEvent"}},
                        Case{RewardOrder::ClosedThenRewarded, {"RewardedVideoAdEndedEvent", "RewardedVideoAdClosedEvent", reward}}}) {
    SCOPED_TRACE(static_cast<int>(c.order));
    SimulatedAdMediation& sdk = Started({.rewardedVideoLength = 3.0, .rewardOrder = c.order});
    recorder.Take();

    sdk.ShowRewardedVideo();
    EXPECT_TRUE(recorder.calls.empty()) << "callbacks wait for the SDK's own turn in the frame";
    world.Tick(kStep);
    EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent False", "RewardedVideoAdOpenedEvent",
                                      "RewardedVideoAdStartedEvent"}));
    ASSERT_NE(sdk.Overlay(), nullptr);
    EXPECT_EQ(sdk.Overlay()->format, AdFormat::RewardedVideo);
    EXPECT_EQ(sdk.Overlay()->placement, "DefaultRewardedVideo");
    EXPECT_TRUE(sdk.Overlay()->paysReward);
    EXPECT_DOUBLE_EQ(sdk.Overlay()->length, 3.0);
    // The tick that opens the video already uses up one step of it: 3.0 - 0.25 = 2.75.
    EXPECT_DOUBLE_EQ(sdk.Overlay()->timeLeft, 2.75);

    // The game stops its own time while the video plays; the video goes on.
    world.Time().SetTimeScale(0.0f);
    // Ten steps take timeLeft from 2.75 to 0.25 even at time scale 0, so the video is still open;
    // one more step ends it.
    Run(2.5);
    EXPECT_TRUE(recorder.calls.empty());
    Run(0.25);
    EXPECT_EQ(recorder.Take(), c.end);
    EXPECT_EQ(sdk.Overlay(), nullptr);

    // The next video loads by itself.
    Run(1.0);
    EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent True"}));
    // The next case runs in the same world, so the scale goes back to 1.
    world.Time().SetTimeScale(1.0f);
  }
}

TEST_F(SimulatedAdMediationTest, ClosingARewardedVideoEarlyReportsOnlyTheCloseAndPaysNothing) {
  SimulatedAdMediation& sdk = Started();
  sdk.ShowRewardedVideo();
  Run(2.0);
  recorder.Take();
  sdk.PressClose();
  world.Tick(kStep);
  // Neither the ended nor the rewarded event comes: the reward needs the video to play to its end.
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAdClosedEvent"}));
  EXPECT_EQ(sdk.Overlay(), nullptr);
  // Long enough for a late reward to show up; the one callback that arrives is the next video's
  // load.
  Run(30.0);
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent True"}));
}

TEST_F(SimulatedAdMediationTest, AnInterstitialTakesTheScreenForItsLengthAndMustBeLoadedAgain) {
  SimulatedAdMediation& sdk = Started({.interstitialLength = 2.0});
  recorder.Take();
  sdk.ShowInterstitial();
  // The ad is spent as soon as the show is asked for, before any callback has been raised.
  EXPECT_FALSE(sdk.IsInterstitialReady());
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent"}));
  ASSERT_NE(sdk.Overlay(), nullptr);
  EXPECT_EQ(sdk.Overlay()->format, AdFormat::Interstitial);
  EXPECT_FALSE(sdk.Overlay()->paysReward);

  sdk.PressAd();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdClickedEvent"}));
  // The opening tick and the click tick used 0.5 of the 2.0 seconds, so 1.5 more closes the ad.
  // The click itself did not close it.
  Run(1.5);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdClosedEvent"}));

  // Unlike the video, a new interstitial is not loaded after the close, so this show fails.
  sdk.ShowInterstitial();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdShowFailedEvent code: 509, description: Show called with no ad ready"}));
  EXPECT_EQ(sdk.Overlay(), nullptr);
}

TEST_F(SimulatedAdMediationTest, NoFillFailsEveryLoadWithTheSetErrorAndLeavesNothingToShow) {
  SimulatedAdMediation& sdk = Started({.fillRate = 0.0f, .noFill = {606, "Mediation no fill"}});
  // The video's failed load is missing from the list: it was unavailable before and stays so, and
  // only a change is reported.
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdLoadFailedEvent code: 606, description: Mediation no fill",
                                    "BannerAdLoadFailedEvent code: 606, description: Mediation no fill"}));
  EXPECT_FALSE(sdk.IsInterstitialReady());
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  EXPECT_FALSE(sdk.Banner().loaded || sdk.Banner().visible);
  Run(10.0);
  EXPECT_TRUE(recorder.calls.empty()) << "the video keeps trying, and stays unavailable without a word";

  sdk.ShowRewardedVideo();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAdShowFailedEvent code: 509, description: Show called with no ad ready"}));
}

TEST_F(SimulatedAdMediationTest, APartFillRateFillsSomeLoadsAndTheSameSeedFillsTheSameOnes) {
  // Each call builds its own callbacks and world, so nothing but the settings, seed included,
  // links the two runs.
  auto answers = [&] {
    AdCallbacks own;
    int ready = 0, failed = 0;
    own.InterstitialAdReadyEvent.Subscribe([&] { ++ready; });
    own.InterstitialAdLoadFailedEvent.Subscribe([&](const AdError&) { ++failed; });
    engine::World fresh;
    // Without a delay, a load is answered in the next tick, so 40 rounds give 40 answers.
    SimulatedAdMediation sdk(fresh, own, {.loadDelay = 0.0, .fillRate = 0.5f, .seed = 7});
    sdk.Init(kKey, AdUnit::Interstitial);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      sdk.LoadInterstitial();
      fresh.Tick(kStep);
      pattern += sdk.IsInterstitialReady() ? 'x' : '.';
    }
    EXPECT_EQ(ready + failed, 40);
    // Half of 40 is 20; the loose bound of 5 only rules out filling almost all loads or almost
    // none.
    EXPECT_GT(ready, 5);
    EXPECT_GT(failed, 5);
    return pattern;
  };
  EXPECT_EQ(answers(), answers());
}

TEST_F(SimulatedAdMediationTest, ASetShowFailureFailsEveryShowWithItsCode) {
  SimulatedAdMediation& sdk = Started({.showFailure = AdError{520, "Show failed: internal error"}});
  recorder.Take();
  sdk.ShowInterstitial();
  sdk.ShowRewardedVideo();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdShowFailedEvent code: 520, description: Show failed: internal error",
                                    "RewardedVideoAdShowFailedEvent code: 520, description: Show failed: internal error"}));
  EXPECT_EQ(sdk.Overlay(), nullptr);
  // A show that fails this way does not use up the loaded video.
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
}

TEST_F(SimulatedAdMediationTest, OnlyOneAdTakesTheScreenAtATime) {
  SimulatedAdMediation& sdk = Started();
  recorder.Take();
  sdk.ShowInterstitial();
  sdk.ShowRewardedVideo();
  world.Tick(kStep);
  // Requests are handled in the order of the calls: the interstitial gets the screen, and the
  // video is refused rather than kept for later.
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent",
                                    "RewardedVideoAdShowFailedEvent code: 526, description: An ad is already on screen"}));
  EXPECT_EQ(sdk.Overlay()->format, AdFormat::Interstitial);
}

TEST_F(SimulatedAdMediationTest, TheAdClockStandsStillWhileTheApplicationIsPaused) {
  SimulatedAdMediation& sdk = Started({.interstitialLength = 1.0});
  sdk.ShowInterstitial();
  world.Tick(kStep);
  sdk.OnApplicationPause(true);
  Run(5.0);
  ASSERT_NE(sdk.Overlay(), nullptr);
  // One step was played before the pause: 1.0 - 0.25 = 0.75. The world went on ticking for 5
  // seconds, so it is the pause told to the SDK that holds the clock.
  EXPECT_DOUBLE_EQ(sdk.Overlay()->timeLeft, 0.75);
  sdk.OnApplicationPause(false);
  Run(0.75);
  EXPECT_EQ(sdk.Overlay(), nullptr);
}

TEST_F(SimulatedAdMediationTest, AMalformedKeyLeavesTheUnitOffAndIsNeverLogged) {
  ads = std::make_unique<SimulatedAdMediation>(world, callbacks);
  // Debug output is on during both Init calls, so the checks for the key in the log cover it too.
  ads->SetAdaptersDebug(true);
  ads->Init("SECRETKEY-123", AdUnit::Interstitial);
  ads->LoadInterstitial();
  Run(1.25);
  EXPECT_FALSE(ads->IsInitialised(AdUnit::Interstitial));
  // Loading a unit that was not initialised is answered by a failure callback, not by silence or
  // an exception.
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdLoadFailedEvent code: 508, description: Init failure: the ad unit was not initialised"}));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  EXPECT_FALSE(log->Contains("SECRETKEY"));

  ads->Init(kKey, AdUnit::Interstitial);
  EXPECT_TRUE(ads->IsInitialised(AdUnit::Interstitial));
  EXPECT_FALSE(log->Contains(kKey));
}

TEST_F(SimulatedAdMediationTest, WhileTrackingTheNetworkALostConnectionTakesTheVideoAwayUntilItReturns) {
  SimulatedAdMediation& sdk = Started();
  sdk.ShouldTrackNetworkState(true);
  recorder.Take();
  sdk.SetNetworkAvailable(false);
  sdk.LoadInterstitial();
  Run(1.25);
  // The loss shows in two forms: the loaded video is reported as unavailable, while the
  // interstitial request fails with code 520.
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent False",
                                    "InterstitialAdLoadFailedEvent code: 520, description: No internet connection"}));
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  sdk.SetNetworkAvailable(true);
  // The video comes back within this time without a call to load it; the interstitial is not
  // retried.
  Run(1.25);
  EXPECT_EQ(recorder.Take(), (Calls{"RewardedVideoAvailabilityChangedEvent True"}));
}

TEST_F(SimulatedAdMediationTest, TheBannerHidesShowsAgainAndLeavesTheAppWhenClicked) {
  SimulatedAdMediation& sdk = Started();
  recorder.Take();
  // Hiding does not unload the banner: DisplayBanner brings it back without another LoadBanner.
  sdk.HideBanner();
  EXPECT_FALSE(sdk.Banner().visible);
  sdk.ClickBanner();
  world.Tick(kStep);
  EXPECT_TRUE(recorder.calls.empty()) << "a hidden banner cannot be clicked";
  sdk.DisplayBanner();
  EXPECT_TRUE(sdk.Banner().visible);
  sdk.ClickBanner();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"BannerAdClickedEvent", "BannerAdLeftApplicationEvent"}));
}

TEST_F(SimulatedAdMediationTest, AHandlerThatThrowsIsReportedAndTheNextCallbackIsStillRaised) {
  // Joins the recorder's handler, which still notes the opened event. The exception must neither
  // leave Tick nor hold back InterstitialAdShowSucceededEvent; it ends up as a single Error entry
  // in the log.
  callbacks.InterstitialAdOpenedEvent.Subscribe([]() { throw std::runtime_error("listener broke"); });
  SimulatedAdMediation& sdk = Started();
  recorder.Take();
  sdk.ShowInterstitial();
  world.Tick(kStep);
  EXPECT_EQ(recorder.Take(), (Calls{"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent"}));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("listener broke"));
}

TEST_F(SimulatedAdMediationTest, SettingsOutOfRangeAreRefused) {
  // Each entry has one value out of range: a negative delay, a fill rate above 1 and a negative
  // length. The constructor throws, so an SDK with such settings never comes to exist.
  for (const SimulatedAdSettings& bad : {SimulatedAdSettings{.loadDelay = -1.0}, SimulatedAdSettings{.fillRate = 1.5f},
                                         SimulatedAdSettings{.rewardedVideoLength = -0.5}}) {
    EXPECT_THROW(SimulatedAdMediation(world, callbacks, bad), std::invalid_argument);
  }
}

}  // namespace
}  // namespace sdk
