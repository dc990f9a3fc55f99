// A pause in a chain: holds the screen's lock for a while, then hands over. It counts real
// time by default, so it goes on while the game is paused at time scale 0.
#pragma once

#include "engine/routines/routine.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class SleepSwithcer : public AScreenSwitcher {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show(int current) override;
  void Hide(int current) override;
  void StopChain() override;

 private:
  engine::Routine Sleep(bool showing);

  float _sleepTime = 0.5f;
  bool _unscaledTime = true;
  int _current = 0;
  engine::Routine _enumerator;
};

}  // namespace UIC::ScreenSwitchers
