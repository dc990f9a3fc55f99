// Lets a screen take taps on show; on hide the screen stays visible and ignores taps.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class RaycasterSwitcher : public AScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show(int current) override;
  void Hide(int current) override;

 private:
  engine::Handle<engine::GraphicRaycaster> _raycaster;
};

}  // namespace UIC::ScreenSwitchers
