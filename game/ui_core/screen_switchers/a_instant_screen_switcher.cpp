/*
 * Switches first and hands over afterwards, so the next step starts with this change made.
 */
#include "game/ui_core/screen_switchers/a_instant_screen_switcher.h"

namespace UIC::ScreenSwitchers {

void AInstantScreenSwitcher::Show(int current) {
  Switch(true);
  ShowNext(current);
}

void AInstantScreenSwitcher::Hide(int current) {
  Switch(false);
  HideNext(current);
}

}  // namespace UIC::ScreenSwitchers
