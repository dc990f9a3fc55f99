// The revive screen's skip button: shrunk to nothing at each show, it grows in after a delay;
// a tap ends the offer at once (the result screen follows).
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/float_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace UILogic::RebornForAdScreen {

class RebornForAdSlider;

class UISkipRebornButton : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;
  void Show() override;
  void Hide() override;

  // Grows the button to full size in 0.33 s.
  void ShowButton();

 private:
  engine::Handle<RebornForAdSlider> _slider;
  engine::Handle<engine::Button> _button;
  GameCore::Variables::FloatReference _showTime;
};

}  // namespace UILogic::RebornForAdScreen
