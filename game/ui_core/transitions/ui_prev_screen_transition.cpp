/*
 * Makes a button step the core back by passing UICore::Back to the base class, which does the
 * binding; with fewer than two screens on the stack a click changes nothing.
 */
#include "game/ui_core/transitions/ui_prev_screen_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/ui_core.h"

namespace Karvenn::UI::UICore {

void UIPrevScreenTransition::Register(engine::TypeRegistry& types) {
  types.Add<UIPrevScreenTransition>("UIPrevScreenTransition", "Karvenn.UI.UICore").Base<ACoreButtonTransition>();
}

UIPrevScreenTransition::UIPrevScreenTransition() : ACoreButtonTransition(&UIC::UICore::Back) {}

}  // namespace Karvenn::UI::UICore
