// A hook on the main screen for designers: it does nothing. Interstitials are asked for by the
// result screen's button and by the ad runner as a session begins.
#pragma once

#include "game/core/variables/int_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class TypeRegistry;
}

namespace UILogic::MainScreen {

class InterstitalRunner : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void ShowInterstitial() {}

 private:
  GameCore::Variables::IntReference _currentLevel;
};

}  // namespace UILogic::MainScreen
