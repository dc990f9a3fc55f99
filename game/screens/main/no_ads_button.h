// Turns advertisements off: designers bind DisableAds to a button. The player data service
// keeps the flag in the preference store.
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/bool_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace UILogic::MainScreen {

class NoAdsButton : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void DisableAds() { _adsEnabled.SetValue(false); }

 private:
  engine::Handle<engine::Button> _button;
  GameCore::Variables::BoolReference _adsEnabled;
};

}  // namespace UILogic::MainScreen
