// The twenty callbacks of the ad mediation SDK: banner, interstitial and rewarded video. The
// SDK raises them on the main thread; the ad manager and the other listeners subscribe and
// unsubscribe as they please (sdk/common/sdk_event.h).
#pragma once

#include "sdk/ads/ad_error.h"
#include "sdk/ads/ad_placement.h"
#include "sdk/common/sdk_event.h"

namespace sdk {

struct AdCallbacks {
  SdkEvent<> RewardedVideoAdOpenedEvent;
  SdkEvent<> RewardedVideoAdClosedEvent;
  SdkEvent<bool> RewardedVideoAvailabilityChangedEvent;  // available
  SdkEvent<> RewardedVideoAdStartedEvent;
  SdkEvent<> RewardedVideoAdEndedEvent;
  SdkEvent<const AdPlacement&> RewardedVideoAdRewardedEvent;
  SdkEvent<const AdError&> RewardedVideoAdShowFailedEvent;

  SdkEvent<> InterstitialAdReadyEvent;
  SdkEvent<const AdError&> InterstitialAdLoadFailedEvent;
  SdkEvent<> InterstitialAdShowSucceededEvent;
  SdkEvent<const AdError&> InterstitialAdShowFailedEvent;
  SdkEvent<> InterstitialAdClickedEvent;
  SdkEvent<> InterstitialAdOpenedEvent;
  SdkEvent<> InterstitialAdClosedEvent;

  SdkEvent<> BannerAdLoadedEvent;
  SdkEvent<const AdError&> BannerAdLoadFailedEvent;
  SdkEvent<> BannerAdClickedEvent;
  SdkEvent<> BannerAdScreenPresentedEvent;
  SdkEvent<> BannerAdScreenDismissedEvent;
  SdkEvent<> BannerAdLeftApplicationEvent;

  // Handlers subscribed to all twenty together: zero once every listener has let go.
  int SubscriberCount() const;
};

}  // namespace sdk
