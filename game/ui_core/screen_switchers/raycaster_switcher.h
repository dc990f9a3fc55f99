// Lets a screen take taps on show; on hide the screen stays visible and ignores taps.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui_core/screen_switchers/a_instant_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class RaycasterSwitcher : public AInstantScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  void Switch(bool on) override;

 private:
  engine::Handle<engine::GraphicRaycaster> _raycaster;
};

}  // namespace UIC::ScreenSwitchers
