/*
 * Turns a tap into a rewarded video and the video's events into the next step of the game. Show
 * subscribes to the events and Restart starts the video; after that OnAdClosed restarts the
 * offer's timer and OnRewardedAdClosed restarts the round. The pointer _ads doubles as the
 * subscribed flag: the two ids are meaningful only while it is not null.
 */
#include "game/screens/revive/restart_for_ad_button.h"

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_manager.h"
#include "game/players/views/required_field.h"
#include "game/screens/revive/reborn_for_ad_slider.h"
#include "game/session/session_state_controller.h"
#include "game/ui_core/ui_screen.h"
#include "sdk/ads/ad_callbacks.h"

namespace UILogic::RebornForAdScreen {

using GameLogic::Components::RequiredField;

void RestartForAdButton::Register(engine::TypeRegistry& types) {
  types.Add<RestartForAdButton>("RestartForAdButton", "UILogic.RebornForAdScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_sessionStateController", &RestartForAdButton::_sessionStateController, "the session")
      .Field("_roundScreen", &RestartForAdButton::_roundScreen, "the round screen, shown after a revive")
      .Field("_adSlider", &RestartForAdButton::_adSlider, "the offer's timer")
      .Field("_analyticsProxy", &RestartForAdButton::_analyticsProxy, "analytics reports")
      .Method("Restart", &RestartForAdButton::Restart)
      .Method("OnAdClosed", &RestartForAdButton::OnAdClosed);
}

void RestartForAdButton::Show() {
  ScreenLogicExtension::Show();
  // A second show without a hide would otherwise overwrite the ids, and the first pair of handlers
  // could no longer be removed.
  Unsubscribe();
  _ads = &GameLogic::OutsideServices::Of(World()).Ads();
  _closed = _ads->RewardedVideoAdClosedEvent.Subscribe([this] { OnAdClosed(); });
  _rewarded = _ads->RewardedVideoAdRewardedEvent.Subscribe(
      [this](const sdk::AdPlacement& placement) { OnRewardedAdClosed(placement); });
}

void RestartForAdButton::Hide() {
  ScreenLogicExtension::Hide();
  Unsubscribe();
}

// Covers a destroy that comes without a hide: the handlers capture this and would be called on a
// dead object.
void RestartForAdButton::OnDestroyed() { Unsubscribe(); }

void RestartForAdButton::Restart() {
  VantorAdsManager* ads = VantorAdsManager::Instance(World());
  if (!ads) throw engine::MissingReferenceError(engine::ComponentFault(*this, "no VantorAdsManager is alive"));
  // With no video ready the tap changes nothing and the timer keeps running, so the offer still
  // ends by itself.
  if (!ads->IsRewardedVideoAvailable()) return;
  ads->ShowRewardedVideo();
  // Left running, the timer could expire during the video and open the result screen.
  RequiredField(_adSlider, *this, "_adSlider").StopTimer();
  RequiredField(_analyticsProxy, *this, "_analyticsProxy").OnPlayerRevieweRequest();
}

void RestartForAdButton::OnAdClosed() { RequiredField(_adSlider, *this, "_adSlider").StartTimer(); }

void RestartForAdButton::OnRewardedAdClosed(const sdk::AdPlacement& /*placement*/) {
  // The round is restarted before its screen is shown, so the screen opens on the restarted round.
  RequiredField(_sessionStateController, *this, "_sessionStateController").RestartRound();
  RequiredField(_roundScreen, *this, "_roundScreen").ShowSelf();
}

void RestartForAdButton::Unsubscribe() {
  // Makes a repeated call do nothing, as when a destroy follows a hide.
  if (!_ads) return;
  _ads->RewardedVideoAdClosedEvent.Unsubscribe(_closed);
  _ads->RewardedVideoAdRewardedEvent.Unsubscribe(_rewarded);
  _ads = nullptr;
}

}  // namespace UILogic::RebornForAdScreen
