/*
 * Opens a screen on a button click. Init binds the screen and adds the listener, and the work of
 * each click is left to the transition entry.
 */
#include "game/ui_core/transitions/ui_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/transitions/unset_fields_warning.h"

namespace UIC {

void UITransition::Register(engine::TypeRegistry& types) {
  types.Add<UITransition>("UITransition", "UIC")
      .Base<ScreenLogicExtension>()
      .Field("_transition", &UITransition::_transition, "the button and the screen it shows");
}

void UITransition::Init(UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  engine::Button* button = _transition.Button();
  // Only the button is checked here; a missing destination is found by GO, which logs an error at
  // each click.
  if (WarnUnsetFields(*this, {{"button", !button}})) return;
  button->OnClick().AddListener([self = engine::Handle<UITransition>(this)] {
    if (UITransition* transition = self.Lock()) transition->_transition.GO(transition->World());
  });
}

}  // namespace UIC
