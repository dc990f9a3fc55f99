/*
 * Toggles a shared flag and mirrors it in the tint of the button's target graphic. Show and Switch
 * both go through UpdateGraphic, which reads the flag itself, so a change made elsewhere is seen
 * at the next of these calls.
 */
#include "game/screens/main/ui_bool_switcher_button.h"

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace UILogic::MainScreen {

void UIBoolSwitcherButton::Register(engine::TypeRegistry& types) {
  types.Add<UIBoolSwitcherButton>("UIBoolSwitcherButton", "UILogic.MainScreen")
      .Base<AButtonExtension>()
      .Field("_bool", &UIBoolSwitcherButton::_bool, "the flag the button toggles")
      .Field("_active", &UIBoolSwitcherButton::_active, "tint while the flag is true")
      .Field("_inactive", &UIBoolSwitcherButton::_inactive, "tint while the flag is false")
      .Field("_onBoolChanged", &UIBoolSwitcherButton::_onBoolChanged, "raised after every toggle")
      .Method("Switch", &UIBoolSwitcherButton::Switch)
      .Method("UpdateGraphic", &UIBoolSwitcherButton::UpdateGraphic);
}

void UIBoolSwitcherButton::Show() {
  ScreenLogicExtension::Show();
  // The flag may have changed since the last show, so the tint is set anew.
  UpdateGraphic();
}

void UIBoolSwitcherButton::Switch() {
  // The flag is written first because UpdateGraphic reads it: true becomes false, then the tint
  // becomes _inactive.
  _bool.SetValue(!_bool.Value());
  UpdateGraphic();
  // The event carries no value; its listeners read the flag, which is already the new one.
  _onBoolChanged.Invoke();
}

void UIBoolSwitcherButton::UpdateGraphic() {
  engine::Graphic* graphic = Button().TargetGraphic();
  if (!graphic)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "the button has no target graphic"));
  graphic->SetColor(_bool.Value() ? _active : _inactive);
}

}  // namespace UILogic::MainScreen
