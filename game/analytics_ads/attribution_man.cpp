/*
 * Hands the attribution SDK its dev key and application id as the component starts, both before
 * Init, so that initialisation finds them set.
 */
#include "game/analytics_ads/attribution_man.h"

#include <string>

#include "engine/content/type_builder.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/attribution/attribution_sdk.h"

void AttributionMan::Register(engine::TypeRegistry& types) {
  types.Add<AttributionMan>("AttributionMan", "")
      .Field("VantorAdsData", &AttributionMan::VantorAdsData, "the publisher data asset with the attribution keys");
}

void AttributionMan::Start() {
  // The leading :: is required: inside the class the plain name means the handle member, which
  // hides the type.
  const ::VantorAdsData& data = VantorAdsData.Get();
  sdk::AttributionSdk& attribution = GameLogic::OutsideServices::Of(World()).Attribution();
  attribution.SetDevKey(data.AttributionDevKey);
  attribution.SetAppId(data.BundleID);
  attribution.Init(data.AttributionDevKey, std::string(sdk::AttributionSdk::kCallbackObjectName));
}
