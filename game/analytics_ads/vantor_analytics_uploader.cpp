#include "game/analytics_ads/vantor_analytics_uploader.h"

#include <cstdint>

#include "engine/content/asset.h"
#include "game/analytics_ads/vantor_ads_analytics.h"

namespace GameLogic::Services::Analytics {

void VantorAnalyticsUploader::FTUEStartLevel(int levelNum) { LevelEvent("FTUEStartLevel", levelNum); }
void VantorAnalyticsUploader::FTUECompleteLevel(int levelNum) { LevelEvent("FTUECompleteLevel", levelNum); }
void VantorAnalyticsUploader::StartLevel(int levelNum) { LevelEvent("StartLevel", levelNum); }
void VantorAnalyticsUploader::CompleteLevel(int levelNum) { LevelEvent("CompleteLevel", levelNum); }
void VantorAnalyticsUploader::PlayerReviveRequest(int levelNum) { LevelEvent("PlayerReviveRequest", levelNum); }
void VantorAnalyticsUploader::PlayerReviewSuccess(int levelNum) { LevelEvent("PlayerReviveSuccess", levelNum); }

void VantorAnalyticsUploader::PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType) {
  VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(_owner.World());
  if (!facade) return;
  sdk::AppEventParameters parameters{{"deathTime", deathTime},
                                     {"chunkID", chunkID},
                                     {"levelNum", levelNum},
                                     {"deathType", static_cast<int32_t>(deathType)}};
  facade->CustomEvent("PlayerDeath", parameters);
}

void VantorAnalyticsUploader::InterstitialLoad() {
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(_owner.World())) facade->CustomEvent("InterstitialLoad");
}

void VantorAnalyticsUploader::InterstitialShow() {
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(_owner.World())) facade->CustomEvent("InterstitialShow");
}

void VantorAnalyticsUploader::LevelEvent(const char* name, int levelNum) const {
  VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(_owner.World());
  if (!facade) return;
  sdk::AppEventParameters parameters{{"levelNum", levelNum}};
  facade->CustomEvent(name, parameters);
}

}  // namespace GameLogic::Services::Analytics
