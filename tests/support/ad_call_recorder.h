// Records every ad callback raised, by name, with its argument: "InterstitialAdLoadFailedEvent
// code: 509, description: No ads to show". For tests that follow the order of the callbacks.
#pragma once

#include <string>
#include <vector>

#include "sdk/ads/ad_callbacks.h"

namespace hop_test {

// The subscriptions made in the constructor hold `this`, so a recorder has to stay alive and at
// one address for as long as the callbacks can be raised.
class AdCallRecorder {
 public:
  // The event's signature decides the helper: Plain for events without an argument, Failure for
  // those with an AdError. The two events with other arguments subscribe directly.
  explicit AdCallRecorder(sdk::AdCallbacks& c) {
    Plain(c.RewardedVideoAdOpenedEvent, "RewardedVideoAdOpenedEvent");
    Plain(c.RewardedVideoAdClosedEvent, "RewardedVideoAdClosedEvent");
    // Gives "RewardedVideoAvailabilityChangedEvent True", or the same with False.
    c.RewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool a) { calls.push_back(std::string("RewardedVideoAvailabilityChangedEvent ") + (a ? "True" : "False")); });
    Plain(c.RewardedVideoAdStartedEvent, "RewardedVideoAdStartedEvent");
    Plain(c.RewardedVideoAdEndedEvent, "RewardedVideoAdEndedEvent");
    c.RewardedVideoAdRewardedEvent.Subscribe(
        [this](const sdk::AdPlacement& p) { calls.push_back("RewardedVideoAdRewardedEvent " + p.ToString()); });
    Failure(c.RewardedVideoAdShowFailedEvent, "RewardedVideoAdShowFailedEvent");
    Plain(c.InterstitialAdReadyEvent, "InterstitialAdReadyEvent");
    Failure(c.InterstitialAdLoadFailedEvent, "InterstitialAdLoadFailedEvent");
    Plain(c.InterstitialAdShowSucceededEvent, "InterstitialAdShowSucceededEvent");
    Failure(c.InterstitialAdShowFailedEvent, "InterstitialAdShowFailedEvent");
    Plain(c.InterstitialAdClickedEvent, "InterstitialAdClickedEvent");
    Plain(c.InterstitialAdOpenedEvent, "InterstitialAdOpenedEvent");
    Plain(c.InterstitialAdClosedEvent, "InterstitialAdClosedEvent");
    Plain(c.BannerAdLoadedEvent, "BannerAdLoadedEvent");
    Failure(c.BannerAdLoadFailedEvent, "BannerAdLoadFailedEvent");
    Plain(c.BannerAdClickedEvent, "BannerAdClickedEvent");
    Plain(c.BannerAdScreenPresentedEvent, "BannerAdScreenPresentedEvent");
    Plain(c.BannerAdScreenDismissedEvent, "BannerAdScreenDismissedEvent");
    Plain(c.BannerAdLeftApplicationEvent, "BannerAdLeftApplicationEvent");
  }

  // The calls recorded so far, which are then forgotten.
  std::vector<std::string> Take() {
    // A moved-from vector is valid but its content is unspecified, so the clear makes sure that
    // the next Take starts from nothing.
    std::vector<std::string> taken = std::move(calls);
    calls.clear();
    return taken;
  }

  // In the order raised. Reading it directly, unlike Take, leaves the calls in place.
  std::vector<std::string> calls;

 private:
  // The lambda keeps the pointer, not a copy of the text, so `name` must outlive the subscription;
  // string literals do.
  void Plain(sdk::SdkEvent<>& event, const char* name) {
    event.Subscribe([this, name] { calls.push_back(name); });
  }
  void Failure(sdk::SdkEvent<const sdk::AdError&>& event, const char* name) {
    event.Subscribe([this, name](const sdk::AdError& e) { calls.push_back(std::string(name) + " " + e.ToString()); });
  }
};

}  // namespace hop_test
