// An on/off button for a shared flag (music, sound): a tap flips the flag, tints the button
// by its new value and raises the designer's event.
#pragma once

#include "engine/content/event.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "game/core/variables/bool_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace UILogic::MainScreen {

class UIBoolSwitcherButton : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;
  void Show() override;

  void Switch();
  void UpdateGraphic();

 private:
  GameCore::Variables::BoolReference _bool;
  engine::Handle<engine::Button> _button;
  engine::Color _active;
  engine::Color _inactive;
  engine::Event<> _onBoolChanged;
};

}  // namespace UILogic::MainScreen
