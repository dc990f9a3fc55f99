/*
 * Turns gameplay callbacks into named app events and hands them to the analytics facade of the
 * owner's world. The level callbacks share LevelEvent, which builds a one-entry dictionary for
 * each call, while PlayerDeath refills a dictionary that lives as long as the uploader. The facade
 * is looked up at each event, so one that appears later receives the events from then on.
 */
#include "game/analytics_ads/vantor_analytics_uploader.h"

#include <cstdint>
#include <string_view>

#include "engine/content/asset.h"
#include "game/analytics_ads/vantor_ads_analytics.h"

namespace GameLogic::Services::Analytics {

namespace {

// Sets a parameter the dictionary holds already, in place.
void Set(sdk::AppEventParameters& parameters, std::string_view key, const sdk::AppEventValue& value) {
  // The key must already be present: find is dereferenced unchecked, so an unknown key would be
  // undefined behaviour. Assigning through the iterator adds no entry.
  parameters.find(key)->second = value;
}

}  // namespace

// These four entries fix the keys that PlayerDeath may set; a new death parameter has to be added
// here as well. The zeros are placeholders, overwritten before every send.
VantorAnalyticsUploader::VantorAnalyticsUploader(const engine::Asset& owner)
    : _owner(owner), _deathParameters{{"deathTime", 0.0f}, {"chunkID", 0}, {"levelNum", 0}, {"deathType", 0}} {}

void VantorAnalyticsUploader::FTUEStartLevel(int levelNum) { LevelEvent("FTUEStartLevel", levelNum); }
void VantorAnalyticsUploader::FTUECompleteLevel(int levelNum) { LevelEvent("FTUECompleteLevel", levelNum); }
void VantorAnalyticsUploader::StartLevel(int levelNum) { LevelEvent("StartLevel", levelNum); }
void VantorAnalyticsUploader::CompleteLevel(int levelNum) { LevelEvent("CompleteLevel", levelNum); }
void VantorAnalyticsUploader::PlayerReviveRequest(int levelNum) { LevelEvent("PlayerReviveRequest", levelNum); }
void VantorAnalyticsUploader::PlayerReviewSuccess(int levelNum) { LevelEvent("PlayerReviveSuccess", levelNum); }

void VantorAnalyticsUploader::PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType) {
  VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(_owner.World());
  // Leaving before the refill is harmless, because the next death that is sent writes all four
  // values again and nothing stale goes out.
  if (!facade) return;
  Set(_deathParameters, "deathTime", deathTime);
  Set(_deathParameters, "chunkID", chunkID);
  Set(_deathParameters, "levelNum", levelNum);
  // The cause travels as its number, so renumbering DeathType changes the meaning of the reported
  // values.
  Set(_deathParameters, "deathType", static_cast<int32_t>(deathType));
  facade->CustomEvent("PlayerDeath", _deathParameters);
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
