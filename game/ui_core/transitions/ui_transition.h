// A screen extension whose button shows another screen, through that screen's own core.
#pragma once

#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/transitions/ui_transition_entry.h"

namespace UIC {

class UITransition : public ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  // Binds to the screen, then listens to the button's clicks (once, for good).
  void Init(UIScreen& screen) override;

 private:
  UITransitionEntry _transition;
};

}  // namespace UIC
