// The ad mediation SDK of desktop and headless runs: it serves simulated ads. How long a load
// takes, how often it finds an ad, the errors it answers with, whether shows fail, how long
// each ad lasts and in which order a rewarded video reports its reward and its close are
// settings, so tests can play every branch of the game's ad handling.
//
// A shown ad takes the screen for its length, counted in real time (the game's own time stands
// still while an ad is open) and halted while the application is paused. Overlay() describes it
// for the front ends: they draw it and offer its close control (PressClose). A rewarded video
// reports opened, started, ended, then rewarded and closed in the set order; closed early it
// reports only closed and pays nothing.
//
// Every callback is raised from this service's own pump object (sdk/common/service_pump.h), in
// the order the events happened, never inside the game's call that caused it. A handler that
// throws is reported in the engine log and the next callback is still raised. The application
// key is checked (8 lower-case hexadecimal characters) and never logged.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/random/random.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/ad_mediation_sdk.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/common/service_pump.h"

namespace engine {
class World;
}

namespace sdk {

enum class RewardOrder { RewardedThenClosed, ClosedThenRewarded };

struct SimulatedAdSettings {
  double loadDelay = 1.0;  // seconds of real time from a load request to its answer
  float fillRate = 1.0f;   // chance, 0 to 1, that a load finds an ad
  AdError noFill{509, "No ads to show"};
  std::optional<AdError> showFailure = std::nullopt;  // when set, every show fails with it
  double interstitialLength = 5.0;
  double rewardedVideoLength = 15.0;
  RewardOrder rewardOrder = RewardOrder::RewardedThenClosed;
  AdPlacement placement{"DefaultRewardedVideo", "Revive", 1};
  uint64_t seed = 1;  // of the fill draws
};

// What the stand-in answers when it is asked for something it cannot do.
namespace simulated_ad_errors {
inline const AdError NotInitialised{508, "Init failure: the ad unit was not initialised"};
inline const AdError NoConnection{520, "No internet connection"};
inline const AdError NothingReady{509, "Show called with no ad ready"};
inline const AdError AlreadyShowing{526, "An ad is already on screen"};
}  // namespace simulated_ad_errors

struct BannerState {
  bool loaded = false;
  bool visible = false;
  BannerSize size;
  BannerPosition position = BannerPosition::Bottom;
};

class SimulatedAdMediation final : public AdMediationSdk {
 public:
  // `callbacks` must outlive this SDK and the world's listeners of them. Throws
  // std::invalid_argument for settings out of range (a negative time, a fill rate outside 0..1).
  SimulatedAdMediation(engine::World& world, AdCallbacks& callbacks, SimulatedAdSettings settings = {});

  void SetAdaptersDebug(bool enabled) override { adaptersDebug_ = enabled; }
  void Init(const std::string& appKey, AdUnit unit) override;
  void ShouldTrackNetworkState(bool track) override { tracksNetwork_ = track; }
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  // The settings in force; changes apply to the next load or show.
  SimulatedAdSettings& Settings() { return settings_; }
  // The device's connection; while tracking, losing it takes the rewarded video away at once
  // and getting it back starts a load.
  void SetNetworkAvailable(bool available);

  // The ad on screen, or nullptr.
  const AdOverlay* Overlay() const { return overlay_ ? &*overlay_ : nullptr; }
  // The overlay's close control; nothing without an overlay.
  void PressClose();
  // A click on the shown interstitial.
  void PressAd();
  const BannerState& Banner() const { return banner_; }
  // A click on the visible banner: it opens the advertiser's page outside the game.
  void ClickBanner();

  bool AdaptersDebug() const { return adaptersDebug_; }
  bool TracksNetworkState() const { return tracksNetwork_; }
  bool IsPaused() const { return paused_; }
  bool IsInitialised(AdUnit unit) const { return initialised_[Index(unit)]; }

 private:
  struct Load {
    bool pending = false;
    double timeLeft = 0.0;
  };

  static size_t Index(AdUnit unit) { return static_cast<size_t>(unit); }
  void Tick();
  void Request(AdUnit unit);
  void Answer(AdUnit unit);
  // Nullopt when the load finds an ad, else why it does not.
  std::optional<AdError> LoadOutcome();
  void EndOverlay(bool watchedToEnd);
  void SetRewardedAvailable(bool available);
  void Debug(const std::string& text);
  void Queue(std::function<void()> raise);

  engine::World& world_;
  AdCallbacks& callbacks_;
  SimulatedAdSettings settings_;
  engine::Random random_;
  bool adaptersDebug_ = false;
  bool tracksNetwork_ = false;
  bool networkAvailable_ = true;
  bool paused_ = false;
  std::array<bool, 3> initialised_{};
  std::array<Load, 3> loads_{};
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool bannerHidden_ = false;
  BannerState banner_;
  std::optional<AdOverlay> overlay_;
  std::vector<std::function<void()>> queue_;  // callbacks waiting for the pump, in order
  ServicePumpHandle pump_;                    // last: stopped before the members above go
};

}  // namespace sdk
