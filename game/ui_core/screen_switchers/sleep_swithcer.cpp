/*
 * Holds a chain for a set time as a routine step, the same on show and on hide, then hands over
 * through Finish.
 */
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

engine::Routine SleepSwithcer::Step(bool showing) {
  // Taken before the wait, so that a new show or hide of the screen can cut the pause short.
  LockChain();
  // At time scale 0.5 a pause of 0.5 lasts half a second here, but a whole real second in the
  // game-time branch.
  if (_unscaledTime) co_await engine::WaitRealSeconds(_sleepTime);
  else co_await engine::WaitSeconds(_sleepTime);
  Finish(showing);
}

}  // namespace UIC::ScreenSwitchers
