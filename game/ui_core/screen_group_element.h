// A panel shown by its core, off the stack, while one of its dependent screens is on top
// (a shared panel over several screens). It is not one of the core's screens, so its own id
// stays 0.
#pragma once

#include <unordered_set>
#include <vector>

#include "game/ui_core/ui_screen.h"

namespace UIC {

class ScreenGroupElement : public UIScreen {
 public:
  static void Register(engine::TypeRegistry& types);

  using UIScreen::Init;
  // The screen's own binding, then the ids of the dependent screens.
  void Init(UICore& core) override;

  // The ids of the set entries of _dependentElements, filled by Init.
  std::unordered_set<int> DependentElements;

 private:
  std::vector<engine::Handle<UIScreen>> _dependentElements;
};

}  // namespace UIC
