// Moves the screen between two points over a time in game time: from the hide point to the
// show point on show, back on hide. A move stopped half-way stays where it is; the next move
// starts from its own start point. At time scale 0 the move stands still.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class MoveScreenSwitch : public AScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show(int current) override;
  void Hide(int current) override;
  void StopChain() override;

 private:
  engine::Routine Move(bool showing);

  engine::Handle<engine::SceneObject> _hidepoint;
  engine::Handle<engine::SceneObject> _showPoint;
  engine::Handle<engine::SceneObject> _screenTransform;
  float _transitionTime = 1.0f;
  int _current = 0;
  engine::Routine _enumerator;
};

}  // namespace UIC::ScreenSwitchers
