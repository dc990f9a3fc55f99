// The publisher data asset: the SDK keys and ids of the build and the interstitial pacing
// timeout. Every value is a designer-set setting; the dev key is a secret and is never logged.
#pragma once

#include <string>

#include "engine/content/asset.h"

namespace engine {
class TypeRegistry;
}

class VantorAdsData : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  std::string BundleID;
  std::string AppstoreAppID;
  std::string AttributionDevKey;
  std::string AdsAndroidAppKey;
  std::string AdsIosAppKey;
  std::string AdNetworkIosApplicationId;
  std::string AdNetworkAndroidApplicationId;
  float InterstitialTimeout = 30.0f;
};
