// Enables a canvas and its pointer raycaster on show, disables both on hide.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui_core/screen_switchers/a_instant_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class CanvasSwitcher : public AInstantScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

  engine::Canvas* Canvas() const { return _canvas.Lock(); }
  void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

 protected:
  void Switch(bool on) override;

 private:
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::GraphicRaycaster> _raycaster;
};

}  // namespace UIC::ScreenSwitchers
