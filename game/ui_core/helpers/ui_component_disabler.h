// A screen extension that enables its components while the screen is shown and disables
// them when it is hidden.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"

namespace Karvenn::UI::UICore::Helpers {

class UIComponentDisabler : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;
  void Hide() override;

 private:
  std::vector<engine::Handle<engine::Component>> _behaviours;
};

}  // namespace Karvenn::UI::UICore::Helpers
