#include "game/ui_core/transitions/ui_prev_screen_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/transitions/unset_fields_warning.h"
#include "game/ui_core/ui_core.h"

namespace Karvenn::UI::UICore {

void UIPrevScreenTransition::Register(engine::TypeRegistry& types) {
  types.Add<UIPrevScreenTransition>("UIPrevScreenTransition", "Karvenn.UI.UICore")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_button", &UIPrevScreenTransition::_button, "the button that steps the core back");
}

void UIPrevScreenTransition::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  if (UIC::WarnUnsetFields(*this, {{"button", _button.IsMissing()}})) return;
  _button->OnClick().AddListener([core = engine::Handle<UIC::UICore>(Core())] {
    if (UIC::UICore* c = core.Lock()) c->Back();
  });
}

}  // namespace Karvenn::UI::UICore
