// The loading screen's exit: the next screen is shown a set time after each show. The call is
// never cancelled, so it comes even when the loading screen was left earlier.
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/float_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class TypeRegistry;
}

namespace UILogic::LoadingScreen {

class ScreenHider : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;
  void NextScreen();

 private:
  engine::Handle<UIC::UIScreen> _next;
  GameCore::Variables::FloatReference _hideTime;
};

}  // namespace UILogic::LoadingScreen
