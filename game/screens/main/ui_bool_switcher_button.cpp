#include "game/screens/main/ui_bool_switcher_button.h"

#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/players/views/required_field.h"

namespace UILogic::MainScreen {

using GameLogic::Components::RequiredField;

void UIBoolSwitcherButton::Register(engine::TypeRegistry& types) {
  types.Add<UIBoolSwitcherButton>("UIBoolSwitcherButton", "UILogic.MainScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_bool", &UIBoolSwitcherButton::_bool, "the flag the button toggles")
      .Field("_button", &UIBoolSwitcherButton::_button, "the toggle button")
      .Field("_active", &UIBoolSwitcherButton::_active, "tint while the flag is true")
      .Field("_inactive", &UIBoolSwitcherButton::_inactive, "tint while the flag is false")
      .Field("_onBoolChanged", &UIBoolSwitcherButton::_onBoolChanged, "raised after every toggle")
      .Method("Switch", &UIBoolSwitcherButton::Switch)
      .Method("UpdateGraphic", &UIBoolSwitcherButton::UpdateGraphic);
}

void UIBoolSwitcherButton::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  RequiredField(_button, *this, "_button").OnClick().AddListener([this] { Switch(); });
}

void UIBoolSwitcherButton::Show() {
  ScreenLogicExtension::Show();
  UpdateGraphic();
}

void UIBoolSwitcherButton::Switch() {
  _bool.SetValue(!_bool.Value());
  UpdateGraphic();
  _onBoolChanged.Invoke();
}

void UIBoolSwitcherButton::UpdateGraphic() {
  engine::Graphic* graphic = RequiredField(_button, *this, "_button").TargetGraphic();
  if (!graphic)
    throw engine::MissingReferenceError("UIBoolSwitcherButton on '" + Object().Name() + "': the button has no target graphic");
  graphic->SetColor(_bool.Value() ? _active : _inactive);
}

}  // namespace UILogic::MainScreen
