// Activates a scene object on show and deactivates it on hide; the usual first step of a
// show chain, as a screen with a show chain does not activate itself.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/ui_core/screen_switchers/a_instant_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class ActiveSwitcher : public AInstantScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  void Switch(bool on) override;

 private:
  engine::Handle<engine::SceneObject> _screen;
};

}  // namespace UIC::ScreenSwitchers
