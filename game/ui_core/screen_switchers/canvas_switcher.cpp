/*
 * Switches a canvas and its raycaster together as one chain step, so that what is drawn and what
 * takes taps change at the same time.
 */
#include "game/ui_core/screen_switchers/canvas_switcher.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace UIC::ScreenSwitchers {

using GameLogic::Components::RequiredField;

void CanvasSwitcher::Register(engine::TypeRegistry& types) {
  types.Add<CanvasSwitcher>("CanvasSwitcher", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_canvas", &CanvasSwitcher::_canvas, "the canvas drawn while the screen is shown")
      .Field("_raycaster", &CanvasSwitcher::_raycaster, "the canvas's raycaster, taking taps while the screen is shown");
}

void CanvasSwitcher::Switch(bool on) {
  // Both parts get the same flag, and both fields have to be set, as each is looked up as
  // required.
  RequiredField(_canvas, *this, "_canvas").SetEnabled(on);
  RequiredField(_raycaster, *this, "_raycaster").SetEnabled(on);
}

}  // namespace UIC::ScreenSwitchers
