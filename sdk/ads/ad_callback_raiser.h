// A stand-in for the ad mediation SDK's side of the callbacks, for tests: raises any of the
// twenty by its name, with its argument taken from AdCallbackArgs, so a test can walk the
// whole table of callbacks.
#pragma once

#include <array>
#include <string_view>

#include "sdk/ads/ad_callbacks.h"

namespace sdk {

struct AdCallbackArgs {
  bool available = true;  // RewardedVideoAvailabilityChangedEvent
  AdPlacement placement{"DefaultRewardedVideo", "Revive", 1};  // RewardedVideoAdRewardedEvent
  AdError error{509, "No ads to show"};  // the load and show failures
};

class AdCallbackRaiser {
 public:
  static constexpr size_t kCallbackCount = 20;

  explicit AdCallbackRaiser(AdCallbacks& callbacks) : callbacks_(callbacks) {}

  // The callbacks' names, rewarded video first, then interstitial, then banner.
  static const std::array<std::string_view, kCallbackCount>& Names();

  // Raises the callback of that name; throws std::invalid_argument for any other name.
  void Raise(std::string_view name, const AdCallbackArgs& args = {});

 private:
  AdCallbacks& callbacks_;
};

}  // namespace sdk
