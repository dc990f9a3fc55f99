// The main screen's nickname entry: it opens with the stored nickname, and every keystroke,
// end of editing and submit writes the field's text to the nickname variable, so the variable
// always holds what the field shows (the empty text included). The player data service saves
// it; the result list shows it on the player's row.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "game/core/variables/string_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class InputField;
class TypeRegistry;
}  // namespace engine

namespace UILogic::MainScreen {

class NicknameInputField : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;
  void SetName(std::string newName) { _actualPlayerName.SetValue(std::move(newName)); }

 private:
  engine::Handle<engine::InputField> _input;
  GameCore::Variables::StringReference _actualPlayerName;
};

}  // namespace UILogic::MainScreen
