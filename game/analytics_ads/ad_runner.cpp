/*
 * Shows an interstitial through the ad manager as the component starts, unless the player's level
 * is still 0.
 */
#include "game/analytics_ads/ad_runner.h"

#include "engine/content/type_builder.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/analytics_ads/ad_manager.h"

namespace GameLogic::Services {

void ADRunner::Register(engine::TypeRegistry& types) {
  types.Add<ADRunner>("ADRunner", "GameLogic.Services")
      .Field("_playerLevel", &ADRunner::_playerLevel, "the player's level; from level 1 on an interstitial is attempted");
}

void ADRunner::Start() {
  // Checked before the manager is looked up, so at level 0 a world without an AdManager raises no
  // error; level 1 passes.
  if (_playerLevel.Value() <= 0) return;
  AdManager* manager = AdManager::Instance(World());
  if (!manager) throw engine::MissingReferenceError("ADRunner on " + Object().Name() + ": no AdManager is alive");
  manager->ShowInterstitial();
}

}  // namespace GameLogic::Services
