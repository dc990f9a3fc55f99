// A screen extension that activates its objects while the screen is shown and deactivates
// them when it is hidden; they start deactivated from the moment the core binds the screen.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/ui_core/screen_logic_extension.h"

namespace Karvenn::UI::UICore::Helpers {

class UITovanDisabler : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;
  void Show() override;
  void Hide() override;

 private:
  std::vector<engine::Handle<engine::SceneObject>> _go;
};

}  // namespace Karvenn::UI::UICore::Helpers
