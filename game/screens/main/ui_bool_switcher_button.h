// An on/off button for a shared flag (music, sound): a tap flips the flag, tints the button
// by its new value and raises the designer's event.
#pragma once

#include "engine/content/event.h"
#include "engine/math/math.h"
#include "game/core/variables/bool_reference.h"
#include "game/screens/a_button_extension.h"

namespace UILogic::MainScreen {

class UIBoolSwitcherButton : public AButtonExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

  void Switch();
  void UpdateGraphic();

 protected:
  void Clicked() override { Switch(); }

 private:
  GameCore::Variables::BoolReference _bool;
  engine::Color _active;
  engine::Color _inactive;
  engine::Event<> _onBoolChanged;
};

}  // namespace UILogic::MainScreen
