/*
 * Sets a scene object active or inactive as a chain step, with the same call for both directions;
 * the object is looked up at each switch, and a missing one is reported under its field name.
 */
#include "game/ui_core/screen_switchers/active_switcher.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace UIC::ScreenSwitchers {

using GameLogic::Components::RequiredField;

void ActiveSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<ActiveSwitcher>("ActiveSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_screen", &ActiveSwitcher::_screen, "the object activated on show and deactivated on hide");
}

void ActiveSwitcher::Switch(bool on) { RequiredField(_screen, *this, "_screen").SetActive(on); }

}  // namespace UIC::ScreenSwitchers
