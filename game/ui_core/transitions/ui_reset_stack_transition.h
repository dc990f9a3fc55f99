// A screen extension whose button resets its core's stack to the default screen.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui_core/screen_logic_extension.h"

namespace Karvenn::UI::UICore {

class UIResetStackTransition : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  // Binds to the screen, then has the button's clicks call ResetStack() of the screen's core.
  void Init(UIC::UIScreen& screen) override;

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace Karvenn::UI::UICore
