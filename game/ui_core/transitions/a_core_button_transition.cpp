/*
 * Connects a button to a member function of the screen's core. The derived class picks the
 * function in its constructor, Init binds the screen and adds the listener, and each click then
 * calls the function on the core.
 */
#include "game/ui_core/transitions/a_core_button_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/transitions/unset_fields_warning.h"
#include "game/ui_core/ui_core.h"

namespace Karvenn::UI::UICore {

void ACoreButtonTransition::Register(engine::TypeRegistry& types) {
  types.Add<ACoreButtonTransition>("ACoreButtonTransition", "Karvenn.UI.UICore")
      .Base<UIC::ScreenLogicExtension>()
      .Abstract()
      .Field("_button", &ACoreButtonTransition::_button, "the button whose clicks run the core's step");
}

void ACoreButtonTransition::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  // Past this check the button is there, which the dereference below relies on.
  if (UIC::WarnUnsetFields(*this, {{"button", _button.IsMissing()}})) return;
  // The listener holds copies of the core's handle and the step, not this extension; a click after
  // the core is gone does nothing.
  _button->OnClick().AddListener([core = engine::Handle<UIC::UICore>(Core()), step = step_] {
    if (UIC::UICore* c = core.Lock()) (c->*step)();
  });
}

}  // namespace Karvenn::UI::UICore
