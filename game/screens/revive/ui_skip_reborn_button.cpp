/*
 * Holds the skip button back by its scale: Show sets it to zero and schedules ShowButton, which
 * tweens it to full size. A click calls the slider's TimeOut, the same way out as the timer
 * running down.
 */
#include "game/screens/revive/ui_skip_reborn_button.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "engine/ui/button.h"
#include "game/players/views/required_field.h"
#include "game/screens/revive/reborn_for_ad_slider.h"

namespace UILogic::RebornForAdScreen {

using GameLogic::Components::RequiredField;

void UISkipRebornButton::Register(engine::TypeRegistry& types) {
  types.Add<UISkipRebornButton>("UISkipRebornButton", "UILogic.RebornForAdScreen")
      .Base<AButtonExtension>()
      .Field("_slider", &UISkipRebornButton::_slider, "the offer's timer")
      .Field("_showTime", &UISkipRebornButton::_showTime, "seconds of game time before the button grows in")
      .Method("ShowButton", &UISkipRebornButton::ShowButton);
}

void UISkipRebornButton::Clicked() { RequiredField(_slider, *this, "_slider").TimeOut(); }

void UISkipRebornButton::Show() {
  ScreenLogicExtension::Show();
  // The button is still at full size from an earlier show, and without the reset it would be
  // visible during the delay.
  Button().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  Invoke("ShowButton", _showTime.Value());
}

void UISkipRebornButton::ShowButton() {
  World().Tweens().Scale(Button().Object(), {1.0f, 1.0f, 1.0f}, 0.33f);
}

void UISkipRebornButton::Hide() {
  ScreenLogicExtension::Hide();
  // A hide can come during the growth or before it: Kill ends the tween, and CancelInvoke drops
  // the pending call.
  World().Tweens().Kill(Button().Object());
  CancelInvoke("ShowButton");
}

}  // namespace UILogic::RebornForAdScreen
