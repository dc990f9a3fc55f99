// A screen extension whose button resets its core's stack to the default screen.
#pragma once

#include "game/ui_core/transitions/a_core_button_transition.h"

namespace Karvenn::UI::UICore {

class UIResetStackTransition : public ACoreButtonTransition {
 public:
  static void Register(engine::TypeRegistry& types);

  UIResetStackTransition();
};

}  // namespace Karvenn::UI::UICore
