// The revive screen's skip button: shrunk to nothing at each show, it grows in after a delay;
// a tap ends the offer at once (the result screen follows).
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/float_reference.h"
#include "game/screens/a_button_extension.h"

namespace UILogic::RebornForAdScreen {

class RebornForAdSlider;

class UISkipRebornButton : public AButtonExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;
  void Hide() override;

  // Grows the button to full size in 0.33 s.
  void ShowButton();

 protected:
  // Ends the offer at once.
  void Clicked() override;

 private:
  engine::Handle<RebornForAdSlider> _slider;
  GameCore::Variables::FloatReference _showTime;
};

}  // namespace UILogic::RebornForAdScreen
