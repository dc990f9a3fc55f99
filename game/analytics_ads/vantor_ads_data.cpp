/*
 * Describes the publisher settings to the type registry, tying each field name to its member and a
 * note on its use. AttributionMan takes the bundle identifier and the dev key from this asset at
 * its start.
 */
#include "game/analytics_ads/vantor_ads_data.h"

#include "engine/content/type_builder.h"

void VantorAdsData::Register(engine::TypeRegistry& types) {
  // The empty second argument stands where ADRunner gives its namespace; this class lives in the
  // global one. InterstitialTimeout alone is registered with limits, 0 to 86400, which is 24 x 60
  // x 60 seconds; its default of 30 lies inside them.
  types.Add<VantorAdsData>("VantorAdsData", "")
      .Field("BundleID", &VantorAdsData::BundleID,
             "the application's bundle identifier; also the attribution SDK's application id")
      .Field("AppstoreAppID", &VantorAdsData::AppstoreAppID, "the app-store application id; read by nothing")
      .Field("AttributionDevKey", &VantorAdsData::AttributionDevKey,
             "the attribution SDK's dev key (22 letters and digits); a secret, never logged")
      .Field("AdsAndroidAppKey", &VantorAdsData::AdsAndroidAppKey,
             "the ad mediation SDK's Android application key (8 lower-case hex digits), the one the ad manager uses; a "
             "secret, never logged")
      .Field("AdsIosAppKey", &VantorAdsData::AdsIosAppKey,
             "the ad mediation SDK's iOS application key (8 lower-case hex digits)")
      .Field("AdNetworkIosApplicationId", &VantorAdsData::AdNetworkIosApplicationId,
             "a second ad network's iOS application id; read by nothing")
      .Field("AdNetworkAndroidApplicationId", &VantorAdsData::AdNetworkAndroidApplicationId,
             "a second ad network's Android application id; read by nothing")
      .Field("InterstitialTimeout", &VantorAdsData::InterstitialTimeout,
             "the least counted game time between two interstitials, in seconds (0 to a day)", 0.0f, 86400.0f);
}
