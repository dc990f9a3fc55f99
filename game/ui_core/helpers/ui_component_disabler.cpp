/*
 * Applies the screen's show and hide calls to a list of components, after the base class has done
 * its part. Init is not overridden, so the components keep the enabled state they came with until
 * the first Show or Hide.
 */
#include "game/ui_core/helpers/ui_component_disabler.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace Karvenn::UI::UICore::Helpers {

using GameLogic::Components::RequiredField;

void UIComponentDisabler::Register(engine::TypeRegistry& types) {
  types.Add<UIComponentDisabler>("UIComponentDisabler", "Karvenn.UI.UICore.Helpers")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_behaviours", &UIComponentDisabler::_behaviours,
             "components enabled while the screen is shown and disabled when it is hidden");
}

void UIComponentDisabler::Show() {
  ScreenLogicExtension::Show();
  // The base Show has already called UpdateUI, so that ran before these components were enabled.
  // An unset entry stops the loop, leaving later ones unchanged.
  for (const auto& behaviour : _behaviours) RequiredField(behaviour, *this, "an entry of _behaviours").SetEnabled(true);
}

void UIComponentDisabler::Hide() {
  ScreenLogicExtension::Hide();
  for (const auto& behaviour : _behaviours) RequiredField(behaviour, *this, "an entry of _behaviours").SetEnabled(false);
}

}  // namespace Karvenn::UI::UICore::Helpers
