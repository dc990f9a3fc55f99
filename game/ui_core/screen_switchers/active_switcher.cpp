#include "game/ui_core/screen_switchers/active_switcher.h"

#include "engine/content/type_builder.h"

namespace UIC::ScreenSwitchers {

void ActiveSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<ActiveSwitcher>("ActiveSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_screen", &ActiveSwitcher::_screen, "the object activated on show and deactivated on hide");
}

void ActiveSwitcher::Switch(bool on) { _screen.Get().SetActive(on); }

}  // namespace UIC::ScreenSwitchers
