// The revive through a rewarded video. A tap (bound by designers to Restart) shows the video
// when one is available and holds the offer's timer. A reward restarts the round and shows the
// round screen; a close reopens the offer with a full timer while the revive screen is still
// shown. The SDK may report the two in either order: after a reward the screen is hidden and
// the close finds nothing to do. The SDK's events are listened to only while the screen shows.
#pragma once

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"
#include "sdk/common/sdk_event.h"

namespace engine {
class TypeRegistry;
}
namespace sdk {
struct AdCallbacks;
struct AdPlacement;
}  // namespace sdk
namespace GameLogic::Controllers {
class SessionStateController;
}
namespace GameLogic::Services::Analytics {
class AnalyticsProxyService;
}

namespace UILogic::RebornForAdScreen {

class RebornForAdSlider;

class RestartForAdButton : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;
  void Hide() override;
  void OnDestroyed() override;

  void Restart();
  void OnAdClosed();
  void OnRewardedAdClosed(const sdk::AdPlacement& placement);

 private:
  void Unsubscribe();

  engine::Handle<GameLogic::Controllers::SessionStateController> _sessionStateController;
  engine::Handle<UIC::UIScreen> _roundScreen;
  engine::Handle<RebornForAdSlider> _adSlider;
  engine::Handle<GameLogic::Services::Analytics::AnalyticsProxyService> _analyticsProxy;

  // The SDK's callback lists outlive the scene: the handlers leave them on hide and on destroy.
  sdk::AdCallbacks* _ads = nullptr;
  sdk::SubscriptionId _closed = 0;
  sdk::SubscriptionId _rewarded = 0;
};

}  // namespace UILogic::RebornForAdScreen
