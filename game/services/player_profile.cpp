/*
 * Moves the first-run answer from the store into a per-world slot, which Start and IsFirstRun then
 * read. The slot is needed because the stored flag is already 0 by the time others ask.
 */
#include "game/services/player_profile.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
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
  // Must follow the read above. On a new device the first call reads 1; a second call in the same
  // run would read 0 and turn IsFirstRun false.
  store.SetInt(PreferenceKeys::FirstRun, 0);
  store.Save();
}

void PlayerProfile::Start() {
  GetFirstRun();
  if (!IsFirstRun(World())) return;
  // Without a facade the report has nowhere to go, like every analytics event.
  if (VantorAdsAnalytics* facade = VantorAdsAnalytics::Instance(World())) facade->Tutorial(TutorialState::Start);
}

}  // namespace GameLogic::Services
