/*
 * Walks a screen's show or hide chain one switcher at a time. The base step does no work of its
 * own: it asks the screen for the switcher that follows position `current` and runs it with
 * `current + 1`, until the screen returns none. Chains and lock belong to the screen, which is
 * held by a handle, so SetUiScreen or Init has to bind it before a step or a lock call runs.
 */
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "game/ui_core/ui_screen.h"

namespace UIC::ScreenSwitchers {

void AScreenSwitcher::Register(engine::TypeRegistry& types) {
  // The casts pick the overloads without an argument, which start at position 0.
  types.Add<AScreenSwitcher>("AScreenSwitcher", "UIC.ScreenSwitchers")
      .Abstract()
      .Method("Show", static_cast<void (AScreenSwitcher::*)()>(&AScreenSwitcher::Show))
      .Method("Hide", static_cast<void (AScreenSwitcher::*)()>(&AScreenSwitcher::Hide));
}

void AScreenSwitcher::SetUiScreen(UIScreen* screen) { _uiScreen = screen; }

void AScreenSwitcher::Init(UIScreen& screen) { _uiScreen = screen; }

void AScreenSwitcher::Show(int current) { ShowNext(current); }

void AScreenSwitcher::Hide(int current) { HideNext(current); }

void AScreenSwitcher::ShowNext(int current) {
  UIScreen& screen = Screen();
  // From position 0 the switcher found here runs as 1, and its own ShowNext then searches from 1.
  if (AScreenSwitcher* next = screen.Next(screen.ShowSwitchersChain(), current)) next->Show(current + 1);
}

void AScreenSwitcher::HideNext(int current) {
  UIScreen& screen = Screen();
  if (AScreenSwitcher* next = screen.Next(screen.HideSwitchersChain(), current)) next->Hide(current + 1);
}

void AScreenSwitcher::LockChain() { Screen().LockSwithcer(*this); }

void AScreenSwitcher::UnlockChain() { Screen().UnlockSwithcer(false); }

UIScreen& AScreenSwitcher::Screen() const {
  if (UIScreen* screen = _uiScreen.Lock()) return *screen;
  throw engine::MissingReferenceError(engine::ComponentFault(*this, "it belongs to no screen's chain"));
}

}  // namespace UIC::ScreenSwitchers
