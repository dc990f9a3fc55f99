/*
 * Plays the ad SDK with timers instead of a network. Load calls only start a countdown through
 * Request; Tick, run by the pump, counts it down and lets Answer decide the outcome. Shows fill
 * the overlay, which Tick also counts down until EndOverlay removes it. State such as readiness
 * changes at once, while the matching callback waits in the queue that Tick empties at its end, so
 * the game can see a new state before it hears of it.
 */
#include "sdk/ads/simulated_ad_mediation.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace sdk {

namespace {

// Upper-case digits are refused: "0a1b2c3d" passes, "0A1B2C3D" does not.
bool IsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

const char* UnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo: return "rewarded video";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void CheckSettings(const SimulatedAdSettings& s) {
  // Written as a negated >= so that NaN, for which every such comparison is false, is refused
  // along with negative numbers.
  if (!(s.loadDelay >= 0.0) || !(s.interstitialLength >= 0.0) || !(s.rewardedVideoLength >= 0.0))
    throw std::invalid_argument("simulated ads: the load delay and the ad lengths must be 0 or more seconds");
  if (!(s.fillRate >= 0.0f && s.fillRate <= 1.0f))
    throw std::invalid_argument("simulated ads: the fill rate must lie between 0 and 1");
}

}  // namespace

// Members are built in the order the class declares them: the settings come before the random
// generator that reads their seed, and the pump comes last because its Tick uses the others.
SimulatedAdMediation::SimulatedAdMediation(engine::World& world, AdCallbacks& callbacks, SimulatedAdSettings settings)
    : world_(world),
      callbacks_(callbacks),
      settings_(std::move(settings)),
      random_(settings_.seed),
      pump_(world, "AdMediation", [this] { Tick(); }) {
  CheckSettings(settings_);
}

void SimulatedAdMediation::Init(const std::string& appKey, AdUnit unit) {
  if (!IsAppKey(appKey)) {
    // The message leaves the key out. A unit that an earlier call switched on stays on, since
    // nothing is reset here.
    world_.Log().Warning(std::string("ad mediation SDK: the application key is not 8 lower-case hexadecimal characters; the ") +
                         UnitName(unit) + " unit stays off");
    return;
  }
  // Only the first successful call starts the rewarded video's load; later calls leave the load
  // cycle as it is.
  const bool first = !initialised_[Index(unit)];
  initialised_[Index(unit)] = true;
  Debug(std::string("initialised the ") + UnitName(unit) + " unit");
  if (unit == AdUnit::RewardedVideo && first) Request(AdUnit::RewardedVideo);
}

void SimulatedAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
  // Size and position change at once, even for a banner already loaded. If a load is running,
  // Request keeps its countdown, and the one answer then serves the latest size and position.
  banner_.size = size;
  banner_.position = position;
  Request(AdUnit::Banner);
}

void SimulatedAdMediation::DisplayBanner() {
  bannerHidden_ = false;
  // Before the load is answered this shows nothing, but the cleared hidden flag lets Answer show
  // the banner when it arrives.
  banner_.visible = banner_.loaded;
}

void SimulatedAdMediation::HideBanner() {
  bannerHidden_ = true;
  banner_.visible = false;
}

void SimulatedAdMediation::LoadInterstitial() { Request(AdUnit::Interstitial); }

void SimulatedAdMediation::ShowInterstitial() {
  // The checks run in order: an ad on screen, then nothing ready, then the failure forced by the
  // settings. A failed show leaves the readiness flag untouched, so a loaded ad can still be shown
  // later.
  const std::optional<AdError> failure = overlay_ ? std::optional(simulated_ad_errors::AlreadyShowing)
                                         : !interstitialReady_ ? std::optional(simulated_ad_errors::NothingReady)
                                                               : settings_.showFailure;
  if (failure) {
    Debug("interstitial show failed: " + failure->ToString());
    // The error is copied into the callback because the local is gone by the time Tick raises it.
    Queue([this, error = *failure] { callbacks_.InterstitialAdShowFailedEvent.Raise(error); });
    return;
  }
  interstitialReady_ = false;
  overlay_ = AdOverlay{AdFormat::Interstitial, {}, settings_.interstitialLength, settings_.interstitialLength, false};
  Debug("showing an interstitial");
  Queue([this] { callbacks_.InterstitialAdOpenedEvent.Raise(); });
  Queue([this] { callbacks_.InterstitialAdShowSucceededEvent.Raise(); });
}

void SimulatedAdMediation::ShowRewardedVideo() {
  const std::optional<AdError> failure = overlay_ ? std::optional(simulated_ad_errors::AlreadyShowing)
                                         : !rewardedAvailable_ ? std::optional(simulated_ad_errors::NothingReady)
                                                               : settings_.showFailure;
  if (failure) {
    Debug("rewarded video show failed: " + failure->ToString());
    Queue([this, error = *failure] { callbacks_.RewardedVideoAdShowFailedEvent.Raise(error); });
    return;
  }
  // Queued first, so listeners hear that no video is available before they hear that this one
  // opened.
  SetRewardedAvailable(false);
  overlay_ = AdOverlay{AdFormat::RewardedVideo, settings_.placement.name, settings_.rewardedVideoLength,
                       settings_.rewardedVideoLength, true};
  Debug("showing a rewarded video");
  Queue([this] { callbacks_.RewardedVideoAdOpenedEvent.Raise(); });
  Queue([this] { callbacks_.RewardedVideoAdStartedEvent.Raise(); });
}

void SimulatedAdMediation::SetNetworkAvailable(bool available) {
  if (available == networkAvailable_) return;
  networkAvailable_ = available;
  // Without tracking, the new state is still stored and LoadOutcome still fails loads while
  // offline; only the immediate reaction is skipped.
  if (!tracksNetwork_) return;
  // A returning connection starts a load only for an initialised unit with no video at hand. With
  // an ad open nothing starts here, since EndOverlay requests the next video after a rewarded one.
  if (!available) {
    SetRewardedAvailable(false);
  } else if (initialised_[Index(AdUnit::RewardedVideo)] && !rewardedAvailable_ && !overlay_) {
    Request(AdUnit::RewardedVideo);
  }
}

void SimulatedAdMediation::PressClose() {
  if (overlay_) EndOverlay(false);
}

// A click neither closes the interstitial nor stops its countdown; on a rewarded video it does
// nothing.
void SimulatedAdMediation::PressAd() {
  if (overlay_ && overlay_->format == AdFormat::Interstitial)
    Queue([this] { callbacks_.InterstitialAdClickedEvent.Raise(); });
}

void SimulatedAdMediation::ClickBanner() {
  if (!banner_.visible) return;
  Queue([this] { callbacks_.BannerAdClickedEvent.Raise(); });
  Queue([this] { callbacks_.BannerAdLeftApplicationEvent.Raise(); });
}

void SimulatedAdMediation::Tick() {
  const double step = world_.Time().UnscaledDeltaTime();
  for (AdUnit unit : {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}) {
    Load& load = loads_[Index(unit)];
    if (!load.pending) continue;
    // With a delay of 1.0 and steps of 0.25 the fourth Tick answers. Loads keep counting while the
    // application is paused; only the overlay halts.
    load.timeLeft -= step;
    if (load.timeLeft <= 0.0) {
      // Cleared before Answer, which may request the rewarded video again: Request ignores a unit
      // still pending, so the retry would be lost.
      load.pending = false;
      Answer(unit);
    }
  }
  if (overlay_ && !paused_) {
    overlay_->timeLeft -= step;
    if (overlay_->timeLeft <= 0.0) EndOverlay(true);
  }
  // Raised in order; a handler may queue more (showing the next ad, say), raised in this same pass.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Moved out before the call because a handler may queue more, and the growing vector could
    // relocate the function while it runs. For the same reason the loop goes by index and reads
    // the size afresh each time.
    std::function<void()> raise = std::move(queue_[i]);
    try {
      raise();
    } catch (const std::exception& e) {
      world_.Log().Error(std::string("ad mediation SDK: a callback handler failed: ") + e.what());
    }
  }
  queue_.clear();
}

void SimulatedAdMediation::Request(AdUnit unit) {
  Load& load = loads_[Index(unit)];
  // A request during a running load joins it: the countdown is not restarted and both calls get
  // one answer.
  if (load.pending) return;
  load.pending = true;
  load.timeLeft = settings_.loadDelay;
}

std::optional<AdError> SimulatedAdMediation::LoadOutcome() {
  if (!networkAvailable_) return simulated_ad_errors::NoConnection;
  const float fill = settings_.fillRate;
  // Rates of 0 and 1 are settled without a draw, so they do not advance the random sequence. At
  // 0.25 a draw of 0.1 finds an ad and one of 0.6 does not.
  if (fill >= 1.0f || (fill > 0.0f && random_.Value() < fill)) return std::nullopt;
  return settings_.noFill;
}

void SimulatedAdMediation::Answer(AdUnit unit) {
  std::optional<AdError> error =
      initialised_[Index(unit)] ? LoadOutcome() : std::optional(simulated_ad_errors::NotInitialised);
  Debug(std::string(UnitName(unit)) + " load: " + (error ? error->ToString() : "filled"));
  switch (unit) {
    // A failed load raises no callback here. While offline with tracking on it is not retried
    // either; SetNetworkAvailable starts the next load when the connection returns.
    case AdUnit::RewardedVideo:
      // A video that finds nothing stays unavailable until the next try, one load delay later.
      if (!error) SetRewardedAvailable(true);
      else if (networkAvailable_ || !tracksNetwork_) Request(AdUnit::RewardedVideo);
      break;
    case AdUnit::Interstitial:
      // The latest answer decides: a failed load also withdraws an interstitial that was ready
      // before.
      interstitialReady_ = !error;
      if (error) Queue([this, e = *error] { callbacks_.InterstitialAdLoadFailedEvent.Raise(e); });
      else Queue([this] { callbacks_.InterstitialAdReadyEvent.Raise(); });
      break;
    case AdUnit::Banner:
      banner_.loaded = !error;
      // A hidden banner still loads and reports it; DisplayBanner can then show it without another
      // load.
      banner_.visible = banner_.loaded && !bannerHidden_;
      if (error) Queue([this, e = *error] { callbacks_.BannerAdLoadFailedEvent.Raise(e); });
      else Queue([this] { callbacks_.BannerAdLoadedEvent.Raise(); });
      break;
  }
}

void SimulatedAdMediation::EndOverlay(bool watchedToEnd) {
  // Needs an overlay, which both callers check. The format is read before the reset, and the
  // overlay is gone before the close callback is raised, so its handler can show another ad.
  const AdFormat format = overlay_->format;
  overlay_.reset();
  if (format == AdFormat::Interstitial) {
    Queue([this] { callbacks_.InterstitialAdClosedEvent.Raise(); });
    return;
  }
  auto closed = [this] { callbacks_.RewardedVideoAdClosedEvent.Raise(); };
  if (!watchedToEnd) {
    Queue(closed);
  } else {
    // The placement is copied when the video ends, so later changes to the settings do not alter a
    // reward already queued.
    auto rewarded = [this, placement = settings_.placement] { callbacks_.RewardedVideoAdRewardedEvent.Raise(placement); };
    Queue([this] { callbacks_.RewardedVideoAdEndedEvent.Raise(); });
    if (settings_.rewardOrder == RewardOrder::RewardedThenClosed) {
      Queue(rewarded);
      Queue(closed);
    } else {
      Queue(closed);
      Queue(rewarded);
    }
  }
  // Whether watched or closed early, the video is used up, so the next load starts now.
  Request(AdUnit::RewardedVideo);
}

void SimulatedAdMediation::SetRewardedAvailable(bool available) {
  // Only a real change is queued, so repeated calls with the same value raise nothing.
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  Queue([this, available] { callbacks_.RewardedVideoAvailabilityChangedEvent.Raise(available); });
}

void SimulatedAdMediation::Debug(const std::string& text) {
  if (adaptersDebug_) world_.Log().Info("ad mediation SDK: " + text);
}

void SimulatedAdMediation::Queue(std::function<void()> raise) { queue_.push_back(std::move(raise)); }

}  // namespace sdk
