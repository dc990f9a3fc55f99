// A pause in a chain: holds the screen's lock for a while, then hands over. It counts real
// time by default, so it goes on while the game is paused at time scale 0.
#pragma once

#include "game/ui_core/screen_switchers/a_timed_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class SleepSwithcer : public ATimedScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  engine::Routine Step(bool showing) override;

 private:
  float _sleepTime = 0.5f;
  bool _unscaledTime = true;
};

}  // namespace UIC::ScreenSwitchers
