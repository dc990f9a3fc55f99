// The analytics receiver that turns each call into a named app event with its parameter
// dictionary and gives it to the world's analytics facade. With no facade alive the event has
// nowhere to go and is dropped. The knock-out's dictionary is kept and refilled: it is sent
// mid-race, where nothing allocates.
#pragma once

#include "game/analytics_ads/i_analytics_callback_receiver.h"
#include "sdk/social/app_event.h"

namespace engine {
class Asset;
}

namespace GameLogic::Services::Analytics {

class VantorAnalyticsUploader final : public IAnalyticsCallbackReceiver {
 public:
  // `owner` is the service the events are sent for; its world's facade receives them. The
  // owner's world is read at every call, as an asset learns its world only after it is made.
  explicit VantorAnalyticsUploader(const engine::Asset& owner);

  void FTUEStartLevel(int levelNum) override;
  void FTUECompleteLevel(int levelNum) override;
  void StartLevel(int levelNum) override;
  void CompleteLevel(int levelNum) override;
  void PlayerReviveRequest(int levelNum) override;
  void PlayerReviewSuccess(int levelNum) override;
  void PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType) override;
  void InterstitialLoad() override;
  void InterstitialShow() override;

 private:
  void LevelEvent(const char* name, int levelNum) const;

  const engine::Asset& _owner;
  sdk::AppEventParameters _deathParameters;
};

}  // namespace GameLogic::Services::Analytics
