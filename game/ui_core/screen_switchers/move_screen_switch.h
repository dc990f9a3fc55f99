// Moves the screen between two points over a time in game time: from the hide point to the
// show point on show, back on hide. A move stopped half-way stays where it is; the next move
// starts from its own start point. At time scale 0 the move stands still.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/ui_core/screen_switchers/a_timed_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class MoveScreenSwitch : public ATimedScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  engine::Routine Step(bool showing) override;

 private:
  engine::Handle<engine::SceneObject> _hidepoint;
  engine::Handle<engine::SceneObject> _showPoint;
  engine::Handle<engine::SceneObject> _screenTransform;
  float _transitionTime = 1.0f;
};

}  // namespace UIC::ScreenSwitchers
