// Starts the attribution SDK once, at its start: dev key and application id from the
// publisher data asset, then initialisation with the name of the object that receives the
// SDK's callbacks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/analytics_ads/vantor_ads_data.h"

namespace engine {
class TypeRegistry;
}

class AttributionMan : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void Start() override;

  engine::Handle<::VantorAdsData> VantorAdsData;
};
