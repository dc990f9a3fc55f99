// The one component that talks to the ad mediation SDK: at its start it starts the SDK's three
// ad units, requests the banner (at the bottom, standard size) and an interstitial; it shows
// interstitials under the pacing rule and the rewarded video on request; and it turns every
// one of the twenty SDK callbacks into a "KRO " log line and its analytics events.
//
// Pacing: the interstitial timer counts game time (so nothing while the game is paused by a
// zero time scale) from the first interstitial query or attempt of the run; an interstitial is
// shown only once the timer has reached the publisher data's InterstitialTimeout, and a shown
// interstitial or a granted reward sets it back to 0. The timer, its started flag and the
// current instance are class-wide: they live as long as the world, across scene loads.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/analytics_ads/vantor_ads_data.h"
#include "sdk/common/sdk_event.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace sdk {
struct AdCallbacks;
struct AdError;
struct AdPlacement;
}  // namespace sdk

class AdManager : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The ad manager created last in `world`, or nullptr when none is alive.
  static AdManager* Instance(engine::World& world);
  // Seconds of game time counted since the last interstitial or reward.
  static float InterstitialTimer(engine::World& world);
  static void SetInterstitialTimer(engine::World& world, float seconds);
  // Whether the timer counts: false until the first interstitial query or attempt.
  static bool SwipeDone(engine::World& world);

  // Shows an interstitial when the timer has reached the timeout and one is ready; true then.
  bool ShowInterstitial();
  // Starts the timer and tells whether an interstitial is ready.
  bool isInterstitialReady();
  bool isRewardedVideoAvailable();
  // Shows the rewarded video when one is available; nothing otherwise.
  void ShowRewardedVideo();

  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
  void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const sdk::AdError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

  // Takes the application key from the publisher data and becomes the instance.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Start() override;
  void Update() override;
  void OnApplicationPaused(bool paused) override;

  // The SDK's application key in use; a secret, never logged.
  std::string YOUR_APP_KEY;
  engine::Handle<::VantorAdsData> VantorAdsData;

 private:
  struct Slot;
  static Slot& ClassWide(engine::World& world);

  void Say(const std::string& line);
  void Send(const char* event);
  void SendError(const char* event, const sdk::AdError& error);

  // The callbacks subscribed to while enabled; null otherwise. Kept, as the SDK's callback
  // list outlives the world while the SDK itself may not.
  sdk::AdCallbacks* _callbacks = nullptr;
  std::array<sdk::SubscriptionId, 20> _subscriptions{};
};
