/*
 * Registers DisableAds by name for bindings; the class adds no listener to _button itself, and it
 * writes only false, so nothing here turns ads on again.
 */
#include "game/screens/main/no_ads_button.h"

#include "engine/content/type_builder.h"
#include "engine/ui/button.h"

namespace UILogic::MainScreen {

void NoAdsButton::Register(engine::TypeRegistry& types) {
  types.Add<NoAdsButton>("NoAdsButton", "UILogic.MainScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_button", &NoAdsButton::_button, "the button (not read)")
      .Field("_adsEnabled", &NoAdsButton::_adsEnabled, "the ads-enabled flag")
      .Method("DisableAds", &NoAdsButton::DisableAds);
}

}  // namespace UILogic::MainScreen
