/*
 * Applies the screen's show and hide calls to whole scene objects, and also hides them once when
 * the extension is bound.
 */
#include "game/ui_core/helpers/ui_tovan_disabler.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace Karvenn::UI::UICore::Helpers {

using GameLogic::Components::RequiredField;

void UITovanDisabler::Register(engine::TypeRegistry& types) {
  types.Add<UITovanDisabler>("UITovanDisabler", "Karvenn.UI.UICore.Helpers")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_go", &UITovanDisabler::_go, "objects active only while the screen is shown");
}

void UITovanDisabler::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  // Runs after the base Init, so Parent is already bound. Hide is virtual, so a derived class's
  // override runs here too.
  Hide();
}

void UITovanDisabler::Show() {
  ScreenLogicExtension::Show();
  // Objects are activated after the base Show has called UpdateUI, in list order up to the first
  // unset entry.
  for (const auto& go : _go) RequiredField(go, *this, "an entry of _go").SetActive(true);
}

void UITovanDisabler::Hide() {
  ScreenLogicExtension::Hide();
  for (const auto& go : _go) RequiredField(go, *this, "an entry of _go").SetActive(false);
}

}  // namespace Karvenn::UI::UICore::Helpers
