// A chain step done at once: it switches something on for a show and off for a hide, then hands
// over within the call. The switchers made from it differ only in what they switch.
#pragma once

#include "game/ui_core/screen_switchers/a_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class AInstantScreenSwitcher : public AScreenSwitcher {
 public:
  void Show(int current) final;
  void Hide(int current) final;

 protected:
  virtual void Switch(bool on) = 0;
};

}  // namespace UIC::ScreenSwitchers
