#include "game/screens/main/nickname_input_field.h"

#include "engine/content/type_builder.h"
#include "engine/ui/input_field.h"
#include "game/players/views/required_field.h"

namespace UILogic::MainScreen {

using GameLogic::Components::RequiredField;

void NicknameInputField::Register(engine::TypeRegistry& types) {
  types.Add<NicknameInputField>("NicknameInputField", "UILogic.MainScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_input", &NicknameInputField::_input, "the nickname entry")
      .Field("_actualPlayerName", &NicknameInputField::_actualPlayerName, "the player's nickname")
      .Method("SetName", &NicknameInputField::SetName);
}

void NicknameInputField::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  engine::InputField& input = RequiredField(_input, *this, "_input");
  // Shown before the listeners join, so opening the screen writes nothing back.
  input.SetText(_actualPlayerName.Value());
  // A stored name longer than the field takes is kept as the field shows it.
  if (input.Text() != _actualPlayerName.Value()) SetName(input.Text());
  // The field may outlive this extension: its events then write nothing.
  const auto write = [self = engine::Handle<NicknameInputField>(this)](const std::string& text) {
    if (NicknameInputField* field = self.Lock()) field->SetName(text);
  };
  input.OnEndEdit().AddListener(write);
  input.OnSubmit().AddListener(write);
  input.OnValueChanged().AddListener(write);
}

}  // namespace UILogic::MainScreen
