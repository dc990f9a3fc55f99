// A screen extension whose button runs one step of its screen's core: the core the screen has
// when it is bound. The transitions made from it differ only in that step.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui_core/screen_logic_extension.h"

namespace Karvenn::UI::UICore {

class ACoreButtonTransition : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  // Binds to the screen, then has the button's clicks run the step on the screen's core.
  void Init(UIC::UIScreen& screen) final;

 protected:
  using CoreStep = void (UIC::UICore::*)();
  explicit ACoreButtonTransition(CoreStep step) : step_(step) {}

 private:
  engine::Handle<engine::Button> _button;
  CoreStep step_;
};

}  // namespace Karvenn::UI::UICore
