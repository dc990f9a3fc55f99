/*
 * Connects the game to the ad mediation SDK: it starts the ad units, decides when an interstitial
 * may be shown, and reports the SDK's callbacks to the log and to analytics. The pacing state sits
 * in a per-world Slot, so ShowInterstitial, Update and the reward callback share one timer that
 * outlives the component. OnCreated must run before Start, which passes on the key read there.
 * OnEnabled and OnDisabled are a pair: the second undoes the first's subscriptions by position.
 */
#include "game/analytics_ads/ad_manager.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/ad_mediation_sdk.h"

// One per world, reached through ClassWide. The handle lets Instance() return null once the
// manager is gone, while the timer and flag keep their values for the next one.
struct AdManager::Slot {
  engine::Handle<AdManager> instance;
  float interstitialTimer = 0.0f;
  bool swipeDone = false;
};

void AdManager::Register(engine::TypeRegistry& types) {
  types.Add<AdManager>("AdManager", "")
      .Field("VantorAdsData", &AdManager::VantorAdsData, "the publisher data: the SDK's application key and the interstitial timeout")
      .Method("ShowRewardedVideo", &AdManager::ShowRewardedVideo);
}

AdManager::Slot& AdManager::ClassWide(engine::World& world) { return world.PerWorld<Slot>(); }
AdManager* AdManager::Instance(engine::World& world) { return ClassWide(world).instance.Lock(); }
float AdManager::InterstitialTimer(engine::World& world) { return ClassWide(world).interstitialTimer; }
void AdManager::SetInterstitialTimer(engine::World& world, float seconds) { ClassWide(world).interstitialTimer = seconds; }
bool AdManager::SwipeDone(engine::World& world) { return ClassWide(world).swipeDone; }

// The manager created last replaces the one before as the instance. The key is copied here because
// Start needs it for its three Init calls.
void AdManager::OnCreated() {
  YOUR_APP_KEY = VantorAdsData.Get().AdsAndroidAppKey;
  ClassWide(World()).instance = *this;
}

// The banner and interstitial are requested after all three units are initialised. The two \"get\"
// events go out before their load calls, so they count requests; the outcomes are reported by the
// loaded, ready and load-failed callbacks.
void AdManager::Start() {
  sdk::AdMediationSdk& ads = GameLogic::OutsideServices::Of(World()).AdMediation();
  ads.SetAdaptersDebug(true);
  ads.Init(YOUR_APP_KEY, sdk::AdUnit::RewardedVideo);
  ads.Init(YOUR_APP_KEY, sdk::AdUnit::Interstitial);
  ads.Init(YOUR_APP_KEY, sdk::AdUnit::Banner);
  ads.ShouldTrackNetworkState(true);
  Send("ads_banner_get");
  ads.LoadBanner(sdk::BannerSize{}, sdk::BannerPosition::Bottom);
  Send("ads_inter_get");
  ads.LoadInterstitial();
  Say("KRO banner and inter get");
}

void AdManager::Update() {
  Slot& slot = ClassWide(World());
  // Time before the first query or attempt is not counted: if that comes 60 seconds into the run,
  // the timer starts from 0 there.
  if (slot.swipeDone) slot.interstitialTimer += World().Time().DeltaTime();
}

void AdManager::OnApplicationPaused(bool paused) { GameLogic::OutsideServices::Of(World()).AdMediation().OnApplicationPause(paused); }

bool AdManager::ShowInterstitial() {
  Slot& slot = ClassWide(World());
  // Set ahead of the timeout check so that a refused attempt also starts the clock; set after it,
  // repeated attempts alone would never get the timer moving from 0.
  slot.swipeDone = true;
  // Reaching the timeout exactly is enough: with a timeout of 30, a timer of 29.5 is refused and
  // 30 passes. Pacing is tested before readiness, so an early attempt sends no
  // ads_inter_get_error.
  if (slot.interstitialTimer < VantorAdsData.Get().InterstitialTimeout) {
    Say("InterstitialTimer < InterstitialTimeout");
    return false;
  }
  sdk::AdMediationSdk& ads = GameLogic::OutsideServices::Of(World()).AdMediation();
  if (!ads.IsInterstitialReady()) {
    Say("KRO ShowInterstitial: no interstitial is ready");
    Send("ads_inter_get_error");
    return false;
  }
  ads.ShowInterstitial();
  // Pacing restarts at the show call, without waiting for the SDK's callbacks.
  slot.interstitialTimer = 0.0f;
  Say("ShowInterstitial");
  return true;
}

// This query has a side effect: it starts the timer. It does not test the timeout, so true here
// can still be followed by false from ShowInterstitial.
bool AdManager::isInterstitialReady() {
  ClassWide(World()).swipeDone = true;
  return GameLogic::OutsideServices::Of(World()).AdMediation().IsInterstitialReady();
}

bool AdManager::isRewardedVideoAvailable() {
  return GameLogic::OutsideServices::Of(World()).AdMediation().IsRewardedVideoAvailable();
}

// Availability is checked here, so callers need not ask first. The interstitial timer is left
// alone until the reward callback arrives.
void AdManager::ShowRewardedVideo() {
  sdk::AdMediationSdk& ads = GameLogic::OutsideServices::Of(World()).AdMediation();
  if (ads.IsRewardedVideoAvailable()) ads.ShowRewardedVideo();
}

// The lambdas capture `this`, so the subscriptions must end before the component does. An entry's
// position becomes the index that OnDisabled uses: a new callback needs an entry here, a larger
// array in the header and a matching Unsubscribe.
void AdManager::OnEnabled() {
  sdk::AdCallbacks& c = GameLogic::OutsideServices::Of(World()).Ads();
  _callbacks = &c;
  // clang-format off
  _subscriptions = {
      c.RewardedVideoAdOpenedEvent.Subscribe([this] { RewardedVideoAdOpenedEvent(); }),
      c.RewardedVideoAdClosedEvent.Subscribe([this] { RewardedVideoAdClosedEvent(); }),
      c.RewardedVideoAvailabilityChangedEvent.Subscribe([this](bool available) { RewardedVideoAvailabilityChangedEvent(available); }),
      c.RewardedVideoAdStartedEvent.Subscribe([this] { RewardedVideoAdStartedEvent(); }),
      c.RewardedVideoAdEndedEvent.Subscribe([this] { RewardedVideoAdEndedEvent(); }),
      c.RewardedVideoAdRewardedEvent.Subscribe([this](const sdk::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); }),
      c.RewardedVideoAdShowFailedEvent.Subscribe([this](const sdk::AdError& e) { RewardedVideoAdShowFailedEvent(e); }),
      c.InterstitialAdReadyEvent.Subscribe([this] { InterstitialAdReadyEvent(); }),
      c.InterstitialAdLoadFailedEvent.Subscribe([this](const sdk::AdError& e) { InterstitialAdLoadFailedEvent(e); }),
      c.InterstitialAdShowSucceededEvent.Subscribe([this] { InterstitialAdShowSucceededEvent(); }),
      c.InterstitialAdShowFailedEvent.Subscribe([this](const sdk::AdError& e) { InterstitialAdShowFailedEvent(e); }),
      c.InterstitialAdClickedEvent.Subscribe([this] { InterstitialAdClickedEvent(); }),
      c.InterstitialAdOpenedEvent.Subscribe([this] { InterstitialAdOpenedEvent(); }),
      c.InterstitialAdClosedEvent.Subscribe([this] { InterstitialAdClosedEvent(); }),
      c.BannerAdLoadedEvent.Subscribe([this] { BannerAdLoadedEvent(); }),
      c.BannerAdLoadFailedEvent.Subscribe([this](const sdk::AdError& e) { BannerAdLoadFailedEvent(e); }),
      c.BannerAdClickedEvent.Subscribe([this] { BannerAdClickedEvent(); }),
      c.BannerAdScreenPresentedEvent.Subscribe([this] { BannerAdScreenPresentedEvent(); }),
      c.BannerAdScreenDismissedEvent.Subscribe([this] { BannerAdScreenDismissedEvent(); }),
      c.BannerAdLeftApplicationEvent.Subscribe([this] { BannerAdLeftApplicationEvent(); }),
  };
  // clang-format on
}

void AdManager::OnDisabled() {
  // Null means nothing is subscribed, so a second call, or one without OnEnabled before it, does
  // nothing.
  if (!_callbacks) return;
  sdk::AdCallbacks& c = *_callbacks;
  const auto& s = _subscriptions;
  // Index and event must match the order in OnEnabled: s[7], for example, is the id that
  // InterstitialAdReadyEvent, the eighth entry, returned.
  c.RewardedVideoAdOpenedEvent.Unsubscribe(s[0]);
  c.RewardedVideoAdClosedEvent.Unsubscribe(s[1]);
  c.RewardedVideoAvailabilityChangedEvent.Unsubscribe(s[2]);
  c.RewardedVideoAdStartedEvent.Unsubscribe(s[3]);
  c.RewardedVideoAdEndedEvent.Unsubscribe(s[4]);
  c.RewardedVideoAdRewardedEvent.Unsubscribe(s[5]);
  c.RewardedVideoAdShowFailedEvent.Unsubscribe(s[6]);
  c.InterstitialAdReadyEvent.Unsubscribe(s[7]);
  c.InterstitialAdLoadFailedEvent.Unsubscribe(s[8]);
  c.InterstitialAdShowSucceededEvent.Unsubscribe(s[9]);
  c.InterstitialAdShowFailedEvent.Unsubscribe(s[10]);
  c.InterstitialAdClickedEvent.Unsubscribe(s[11]);
  c.InterstitialAdOpenedEvent.Unsubscribe(s[12]);
  c.InterstitialAdClosedEvent.Unsubscribe(s[13]);
  c.BannerAdLoadedEvent.Unsubscribe(s[14]);
  c.BannerAdLoadFailedEvent.Unsubscribe(s[15]);
  c.BannerAdClickedEvent.Unsubscribe(s[16]);
  c.BannerAdScreenPresentedEvent.Unsubscribe(s[17]);
  c.BannerAdScreenDismissedEvent.Unsubscribe(s[18]);
  c.BannerAdLeftApplicationEvent.Unsubscribe(s[19]);
  _callbacks = nullptr;
}

// Logs only, like BannerAdLeftApplicationEvent; the other eighteen callbacks also send analytics.
void AdManager::RewardedVideoAdOpenedEvent() { Say("KRO RewardedVideoAdOpenedEvent"); }

void AdManager::RewardedVideoAdClosedEvent() {
  Say("KRO RewardedVideoAdClosedEvent");
  Send("ads_video_skipButton_closed");
}

void AdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  const char* text = available ? "True" : "False";
  Say(std::string("KRO RewardedVideoAvailabilityChangedEvent ") + text);
  // Calls the facade directly because Send takes no parameters; the log and analytics get the same
  // True or False text.
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(World()))
    facade->CustomEvent("ads_video_availability_change", {{"availability", std::string(text)}});
}

void AdManager::RewardedVideoAdStartedEvent() {
  Say("KRO RewardedVideoAdStartedEvent");
  Send("ads_video_started");
  Send("ads_video_skipButton_started");
}

void AdManager::RewardedVideoAdEndedEvent() {
  Say("KRO RewardedVideoAdEndedEvent");
  Send("ads_video_ended");
  Send("ads_video_skipButton_ended");
}

void AdManager::RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement) {
  Say("KRO RewardedVideoAdRewardedEvent " + placement.ToString());
  Send("ads_video_skipButton_rewarded");
  // A granted reward delays the next interstitial as a shown one does: with a timeout of 30 and
  // the timer at 25, 30 more counted seconds are needed, not 5.
  ClassWide(World()).interstitialTimer = 0.0f;
}

void AdManager::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
  Say("KRO RewardedVideoAdShowFailedEvent " + error.ToString());
  SendError("ads_video_show_error", error);
}

void AdManager::InterstitialAdReadyEvent() {
  Say("KRO InterstitialAdReadyEvent");
  Send("ads_inter_loaded");
}

void AdManager::InterstitialAdLoadFailedEvent(const sdk::AdError& error) {
  Say("KRO InterstitialAdLoadFailedEvent " + error.ToString());
  SendError("ads_inter_load_error", error);
}

// The show, click, open and close callbacks send a second event with postRound in its name; ready
// and the two failures send one each.
void AdManager::InterstitialAdShowSucceededEvent() {
  Say("KRO InterstitialAdShowSucceededEvent");
  Send("ads_inter_showed");
  Send("ads_inter_postRound_showed");
}

void AdManager::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
  Say("KRO InterstitialAdShowFailedEvent " + error.ToString());
  SendError("ads_inter_show_error", error);
}

void AdManager::InterstitialAdClickedEvent() {
  Say("KRO InterstitialAdClickedEvent");
  Send("ads_inter_clicked");
  Send("ads_inter_postRound_clicked");
}

void AdManager::InterstitialAdOpenedEvent() {
  Say("KRO InterstitialAdOpenedEvent");
  Send("ads_inter_opened");
  Send("ads_inter_postRound_opened");
}

void AdManager::InterstitialAdClosedEvent() {
  Say("KRO InterstitialAdClosedEvent");
  Send("ads_inter_returned");
  Send("ads_inter_postRound_returned");
}

void AdManager::BannerAdLoadedEvent() {
  Say("KRO BannerAdLoadedEvent");
  Send("ads_banner_loaded");
}

void AdManager::BannerAdLoadFailedEvent(const sdk::AdError& error) {
  Say("KRO BannerAdLoadFailedEvent " + error.ToString());
  SendError("ads_banner_load_error", error);
}

void AdManager::BannerAdClickedEvent() {
  Say("KRO BannerAdClickedEvent ");
  Send("ads_banner_clicked");
}

void AdManager::BannerAdScreenPresentedEvent() {
  Say("KRO BannerAdScreenPresentedEvent ");
  Send("ads_banner_opened");
}

void AdManager::BannerAdScreenDismissedEvent() {
  Say("KRO BannerAdScreenDismissedEvent ");
  Send("ads_banner_returned");
}

void AdManager::BannerAdLeftApplicationEvent() { Say("KRO BannerAdLeftApplicationEvent "); }

void AdManager::Say(const std::string& line) { World().Log().Info(line, Object().Name()); }

// The facade is looked up at each call, so the manager works without one: the event is then
// dropped, not queued, while the handler's log line is still written.
void AdManager::Send(const char* event) {
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(World())) facade->CustomEvent(event);
}

// The numeric code goes out as text, so 42 becomes \"42\", beside the SDK's description. Without a
// facade the event is dropped, as in Send.
void AdManager::SendError(const char* event, const sdk::AdError& error) {
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(World()))
    facade->CustomEvent(event, {{"code", std::to_string(error.code)}, {"description", error.description}});
}
