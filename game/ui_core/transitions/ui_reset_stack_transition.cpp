#include "game/ui_core/transitions/ui_reset_stack_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/transitions/unset_fields_warning.h"
#include "game/ui_core/ui_core.h"

namespace Karvenn::UI::UICore {

void UIResetStackTransition::Register(engine::TypeRegistry& types) {
  types.Add<UIResetStackTransition>("UIResetStackTransition", "Karvenn.UI.UICore")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_button", &UIResetStackTransition::_button, "the button that brings back the default screen");
}

void UIResetStackTransition::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  if (UIC::WarnUnsetFields(*this, {{"button", _button.IsMissing()}})) return;
  _button->OnClick().AddListener([core = engine::Handle<UIC::UICore>(Core())] {
    if (UIC::UICore* c = core.Lock()) c->ResetStack();
  });
}

}  // namespace Karvenn::UI::UICore
