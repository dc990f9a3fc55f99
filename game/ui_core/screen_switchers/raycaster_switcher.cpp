/*
 * Switches only the raycaster as a chain step and leaves drawing alone; the raycaster is looked up
 * at each switch, and a missing one is reported under its field name.
 */
#include "game/ui_core/screen_switchers/raycaster_switcher.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace UIC::ScreenSwitchers {

using GameLogic::Components::RequiredField;

void RaycasterSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<RaycasterSwitcher>("RaycasterSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_raycaster", &RaycasterSwitcher::_raycaster, "enabled on show, disabled on hide");
}

void RaycasterSwitcher::Switch(bool on) { RequiredField(_raycaster, *this, "_raycaster").SetEnabled(on); }

}  // namespace UIC::ScreenSwitchers
