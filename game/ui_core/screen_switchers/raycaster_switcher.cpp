#include "game/ui_core/screen_switchers/raycaster_switcher.h"

#include "engine/content/type_builder.h"

namespace UIC::ScreenSwitchers {

void RaycasterSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<RaycasterSwitcher>("RaycasterSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_raycaster", &RaycasterSwitcher::_raycaster, "enabled on show, disabled on hide");
}

void RaycasterSwitcher::Show(int current) {
  _raycaster.Get().SetEnabled(true);
  ShowNext(current);
}

void RaycasterSwitcher::Hide(int current) {
  _raycaster.Get().SetEnabled(false);
  HideNext(current);
}

}  // namespace UIC::ScreenSwitchers
