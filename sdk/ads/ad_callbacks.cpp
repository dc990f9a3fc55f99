/*
 * Adds up the handlers of the separate ad events, so a leftover subscription on a single event is
 * enough to keep the total above zero.
 */
#include "sdk/ads/ad_callbacks.h"

namespace sdk {

// The sum is written out by hand: an event added to the struct must be added here too, or its
// handlers go uncounted. A listener subscribed to two events counts in both.
int AdCallbacks::SubscriberCount() const {
  return RewardedVideoAdOpenedEvent.SubscriberCount() + RewardedVideoAdClosedEvent.SubscriberCount() +
         RewardedVideoAvailabilityChangedEvent.SubscriberCount() + RewardedVideoAdStartedEvent.SubscriberCount() +
         RewardedVideoAdEndedEvent.SubscriberCount() + RewardedVideoAdRewardedEvent.SubscriberCount() +
         RewardedVideoAdShowFailedEvent.SubscriberCount() + InterstitialAdReadyEvent.SubscriberCount() +
         InterstitialAdLoadFailedEvent.SubscriberCount() + InterstitialAdShowSucceededEvent.SubscriberCount() +
         InterstitialAdShowFailedEvent.SubscriberCount() + InterstitialAdClickedEvent.SubscriberCount() +
         InterstitialAdOpenedEvent.SubscriberCount() + InterstitialAdClosedEvent.SubscriberCount() +
         BannerAdLoadedEvent.SubscriberCount() + BannerAdLoadFailedEvent.SubscriberCount() +
         BannerAdClickedEvent.SubscriberCount() + BannerAdScreenPresentedEvent.SubscriberCount() +
         BannerAdScreenDismissedEvent.SubscriberCount() + BannerAdLeftApplicationEvent.SubscriberCount();
}

}  // namespace sdk
