#include "game/services/player_profile.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
#include "sdk/social/social_sdk.h"
#include "game/services/preference_keys.h"

namespace GameLogic::Services {

void PlayerProfile::Register(engine::TypeRegistry& types) {
  types.Add<PlayerProfile>("PlayerProfile", "GameLogic.Services");
}

bool PlayerProfile::IsFirstRun(engine::World& world) { return world.PerWorld<FirstRunSlot>().isFirstRun; }

void PlayerProfile::GetFirstRun() {
  engine::PreferenceStore& store = World().Preferences();
  World().PerWorld<FirstRunSlot>().isFirstRun =
      store.GetInt(PreferenceKeys::FirstRun, PreferenceKeys::FirstRunDefault) == 1;
  store.SetInt(PreferenceKeys::FirstRun, 0);
  store.Save();
}

void PlayerProfile::Start() {
  GetFirstRun();
  if (!IsFirstRun(World())) return;
  if (AnalyticsReady()) {
    VantorAdsAnalytics::Instance(World())->Tutorial(TutorialState::Start);
    return;
  }
  StartRoutine(ReportFirstRun());
}

bool PlayerProfile::AnalyticsReady() {
  const sdk::SocialSdk* social = GameLogic::OutsideServices::Of(World()).social;
  return VantorAdsAnalytics::Instance(World()) && social && social->IsInitialized();
}

engine::Routine PlayerProfile::ReportFirstRun() {
  // Without a facade or an SDK that ever starts, the report has nowhere to go, like every
  // analytics event, and this waits on at the cost of one check a frame.
  while (!AnalyticsReady()) co_await engine::WaitFrame();
  VantorAdsAnalytics::Instance(World())->Tutorial(TutorialState::Start);
}

}  // namespace GameLogic::Services
