// The language button: each tap makes the next enabled language current, in the tables'
// order, wrapping round after the last.
#pragma once

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace UILogic::MainScreen {

class ChangeLanguageButton : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;
  void ChangeLanguage();

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace UILogic::MainScreen
