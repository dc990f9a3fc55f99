// A screen extension whose button steps its core back.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui_core/screen_logic_extension.h"

namespace Karvenn::UI::UICore {

class UIPrevScreenTransition : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  // Binds to the screen, then has the button's clicks call Back of the screen's core (the
  // core it has now).
  void Init(UIC::UIScreen& screen) override;

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace Karvenn::UI::UICore
