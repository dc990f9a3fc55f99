// A screen extension whose button shows a screen of another core (a sub-core), and then
// optionally hides or steps back the screen's own core.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/transitions/ui_transition_entry.h"

namespace UIC {

class UISubCoreTransition : public ScreenLogicExtension {
 public:
  // What the own core does after the sub-core has shown the destination.
  enum class TransitionType : int32_t { Hide = 0, Back = 1, Nothing = 2 };

  static void Register(engine::TypeRegistry& types);

  // Binds to the screen, then listens to the button's clicks (once, for good). Without a
  // button, a sub-core or a destination it warns once and stays unconnected.
  void Init(UIScreen& screen) override;
  void Go();

 private:
  engine::Handle<UICore> _subCore;
  UITransitionEntry _transition;
  TransitionType _transitionType = TransitionType::Nothing;
};

}  // namespace UIC
