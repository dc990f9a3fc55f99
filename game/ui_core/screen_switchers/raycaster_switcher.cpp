#include "game/ui_core/screen_switchers/raycaster_switcher.h"

#include "engine/content/type_builder.h"

namespace UIC::ScreenSwitchers {

void RaycasterSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<RaycasterSwitcher>("RaycasterSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_raycaster", &RaycasterSwitcher::_raycaster, "enabled on show, disabled on hide");
}

void RaycasterSwitcher::Switch(bool on) { _raycaster.Get().SetEnabled(on); }

}  // namespace UIC::ScreenSwitchers
