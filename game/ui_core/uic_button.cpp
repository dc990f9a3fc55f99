/*
 * Drops pointer clicks while the intercepted flag is set and otherwise leaves them to the base
 * button; Action skips both and invokes the click event itself.
 */
#include "game/ui_core/uic_button.h"

#include "engine/content/type_builder.h"

namespace UIC {

void UICButton::Register(engine::TypeRegistry& types) {
  types.Add<UICButton>("UICButton", "UIC")
      .Base<engine::Button>()
      .Field("_intercepted", &UICButton::_intercepted, "ignores taps while true")
      .Method("SetIntercepted", &UICButton::SetIntercepted)
      .Method("Action", &UICButton::Action);
}

void UICButton::OnPointerClick() {
  if (!_intercepted) Button::OnPointerClick();
}

void UICButton::Action() { OnClick().Invoke(); }

}  // namespace UIC
