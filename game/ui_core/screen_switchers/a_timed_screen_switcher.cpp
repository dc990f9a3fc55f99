/*
 * Runs a chain step as a routine and keeps its position in _current, so that Finish can go on from
 * there.
 */
#include "game/ui_core/screen_switchers/a_timed_screen_switcher.h"

namespace UIC::ScreenSwitchers {

void ATimedScreenSwitcher::Show(int current) {
  // Set before the routine is created, as the step and Finish read it.
  _current = current;
  _enumerator = StartRoutine(Step(true));
}

void ATimedScreenSwitcher::Hide(int current) {
  _current = current;
  _enumerator = StartRoutine(Step(false));
}

void ATimedScreenSwitcher::StopChain() { StopRoutine(_enumerator); }

void ATimedScreenSwitcher::Finish(bool showing) {
  // Released before the handover: a timed next step takes the lock itself, and that would stop
  // this switcher as the previous holder.
  UnlockChain();
  if (showing) ShowNext(_current);
  else HideNext(_current);
}

}  // namespace UIC::ScreenSwitchers
