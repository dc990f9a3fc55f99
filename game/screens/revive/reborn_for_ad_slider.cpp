/*
 * Times the offer with a delayed call to TimeOut: Show starts the animation and schedules the
 * call, and Hide cancels it. The skip button runs TimeOut early, and the ad button stops and
 * restarts the timer around a video. The timer and the animation are separate, so StopTimer alone
 * leaves the animator as it is.
 */
#include "game/screens/revive/reborn_for_ad_slider.h"

#include "engine/animation/animator.h"
#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"
#include "game/ui_core/ui_screen.h"

namespace UILogic::RebornForAdScreen {

using GameLogic::Components::RequiredField;

void RebornForAdSlider::Register(engine::TypeRegistry& types) {
  types.Add<RebornForAdSlider>("RebornForAdSlider", "UILogic.RebornForAdScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_rebornForAdWaitTime", &RebornForAdSlider::_rebornForAdWaitTime,
             "seconds of game time the offer stays open")
      .Field("_resultScreen", &RebornForAdSlider::_resultScreen, "the result screen")
      .Field("_animator", &RebornForAdSlider::_animator, "plays the timer animation (state \"Show\")")
      .Method("StartTimer", &RebornForAdSlider::StartTimer)
      .Method("StopTimer", &RebornForAdSlider::StopTimer)
      .Method("TimeOut", &RebornForAdSlider::TimeOut);
}

void RebornForAdSlider::Show() {
  ScreenLogicExtension::Show();
  engine::Animator& animator = RequiredField(_animator, *this, "_animator");
  animator.SetEnabled(true);
  animator.Play("Show", 0, 0.0f);
  StartTimer();
}

void RebornForAdSlider::Hide() {
  // The Active check in TimeOut cannot tell one show from the next, so a call left pending here
  // could end a later offer too early.
  StopTimer();
  RequiredField(_animator, *this, "_animator").SetEnabled(false);
  ScreenLogicExtension::Hide();
}

void RebornForAdSlider::StartTimer() {
  const UIC::UIScreen* parent = Parent.Lock();
  // The name must be the one StopTimer cancels. Without a live, active parent nothing is
  // scheduled.
  if (parent && parent->Active()) Invoke("TimeOut", _rebornForAdWaitTime.Value());
}

void RebornForAdSlider::StopTimer() { CancelInvoke("TimeOut"); }

void RebornForAdSlider::TimeOut() {
  const UIC::UIScreen* parent = Parent.Lock();
  if (parent && parent->Active()) RequiredField(_resultScreen, *this, "_resultScreen").ShowSelf();
}

}  // namespace UILogic::RebornForAdScreen
