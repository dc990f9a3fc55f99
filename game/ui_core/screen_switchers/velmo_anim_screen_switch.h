// Plays an animator state as a chain step: the show state on show, the hide state on hide
// (or, without a hide animation, hands the hide over at once). It waits the state's time, in
// real time when the animator runs on unscaled time, sets the state to its last frame, and
// switches the animator off a frame later.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "game/ui_core/screen_switchers/a_timed_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class VelmoAnimScreenSwitch : public ATimedScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

  // Stops the step and switches the animator off.
  void StopChain() override;

 protected:
  engine::Routine Step(bool showing) override;

 private:
  engine::Handle<engine::Animator> _anim;
  std::string _showAnimKeyword;
  std::string _hideAnimKeyword;
  float _animTime = 0.0f;
  float _hideTime = 0.0f;
  bool _hideAnim = false;
};

}  // namespace UIC::ScreenSwitchers
