/*
 * Words an ad format for display; anything but RewardedVideo reads "interstitial".
 */
#include "sdk/ads/ad_overlay.h"

namespace sdk {

const char* AdFormatName(AdFormat format) {
  return format == AdFormat::RewardedVideo ? "rewarded video" : "interstitial";
}

}  // namespace sdk
