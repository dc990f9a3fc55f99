// A screen extension whose button steps its core back.
#pragma once

#include "game/ui_core/transitions/a_core_button_transition.h"

namespace Karvenn::UI::UICore {

class UIPrevScreenTransition : public ACoreButtonTransition {
 public:
  static void Register(engine::TypeRegistry& types);

  UIPrevScreenTransition();
};

}  // namespace Karvenn::UI::UICore
