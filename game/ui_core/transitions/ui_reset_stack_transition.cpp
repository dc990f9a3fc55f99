#include "game/ui_core/transitions/ui_reset_stack_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/ui_core.h"

namespace Karvenn::UI::UICore {

void UIResetStackTransition::Register(engine::TypeRegistry& types) {
  types.Add<UIResetStackTransition>("UIResetStackTransition", "Karvenn.UI.UICore").Base<ACoreButtonTransition>();
}

// The form without argument: back to the core's default screen.
UIResetStackTransition::UIResetStackTransition()
    : ACoreButtonTransition(static_cast<void (UIC::UICore::*)()>(&UIC::UICore::ResetStack)) {}

}  // namespace Karvenn::UI::UICore
