#include "game/ui_core/screen_switchers/sleep_swithcer.h"

#include "engine/content/type_builder.h"

namespace UIC::ScreenSwitchers {

void SleepSwithcer::Register(engine::TypeRegistry& types) {
  types.Add<SleepSwithcer>("SleepSwithcer", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_sleepTime", &SleepSwithcer::_sleepTime, "seconds the chain waits here")
      .Field("_unscaledTime", &SleepSwithcer::_unscaledTime,
             "counts real time, going on while the game is paused; else game time");
}

void SleepSwithcer::Show(int current) {
  _current = current;
  _enumerator = StartRoutine(Sleep(true));
}

void SleepSwithcer::Hide(int current) {
  _current = current;
  _enumerator = StartRoutine(Sleep(false));
}

void SleepSwithcer::StopChain() { StopRoutine(_enumerator); }

engine::Routine SleepSwithcer::Sleep(bool showing) {
  LockChain();
  if (_unscaledTime) co_await engine::WaitRealSeconds(_sleepTime);
  else co_await engine::WaitSeconds(_sleepTime);
  UnlockChain();
  if (showing) ShowNext(_current);
  else HideNext(_current);
}

}  // namespace UIC::ScreenSwitchers
