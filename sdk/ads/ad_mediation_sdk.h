// The ad mediation SDK as the game sees it: initialisation per ad unit with the application
// key, adapter debugging, network-state tracking, the banner, the interstitial and the
// rewarded video, and the application's pause. What happens afterwards arrives through the
// twenty callbacks (sdk/ads/ad_callbacks.h), raised on the main thread between the game's own
// calls, never from inside one of them.
#pragma once

#include <string>

namespace sdk {

enum class AdUnit { RewardedVideo, Interstitial, Banner };

// The SDK's standard banner is 320 x 50.
struct BannerSize {
  int width = 320;
  int height = 50;
  bool operator==(const BannerSize&) const = default;
};

enum class BannerPosition { Top, Bottom };

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  virtual void SetAdaptersDebug(bool enabled) = 0;
  // Starts one ad unit with the application key; the key is a secret and never logged.
  virtual void Init(const std::string& appKey, AdUnit unit) = 0;
  // Follow the device's connection: without one, loads fail and no video is available.
  virtual void ShouldTrackNetworkState(bool track) = 0;

  // Loads a banner, shown once it is loaded unless hidden.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  // Rewarded videos load by themselves once their unit is initialised, and again after each show.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace sdk
