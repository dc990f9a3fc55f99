/*
 * Plays an animator state for a set time as a chain step. The animator is enabled only around the
 * step: Step turns it on, and either the end of Step or StopChain turns it off. The durations come
 * from the fields, not from the animation, so they have to match the length of the state played.
 */
#include "game/ui_core/screen_switchers/velmo_anim_screen_switch.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace UIC::ScreenSwitchers {

using GameLogic::Components::RequiredField;

void VelmoAnimScreenSwitch::Register(engine::TypeRegistry& types) {
  types.Add<VelmoAnimScreenSwitch>("VelmoAnimScreenSwitch", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_anim", &VelmoAnimScreenSwitch::_anim, "the animator played; switched off between steps")
      .Field("_showAnimKeyword", &VelmoAnimScreenSwitch::_showAnimKeyword, "the state played on show")
      .Field("_hideAnimKeyword", &VelmoAnimScreenSwitch::_hideAnimKeyword, "the state played on hide")
      .Field("_animTime", &VelmoAnimScreenSwitch::_animTime, "seconds the show state plays")
      .Field("_hideTime", &VelmoAnimScreenSwitch::_hideTime, "seconds the hide state plays")
      .Field("_hideAnim", &VelmoAnimScreenSwitch::_hideAnim, "plays the hide state on hide; else hands over at once");
}

void VelmoAnimScreenSwitch::StopChain() {
  ATimedScreenSwitcher::StopChain();
  // A stopped routine never reaches its own switch-off at the end of Step, so it is done here.
  RequiredField(_anim, *this, "_anim").SetEnabled(false);
}

engine::Routine VelmoAnimScreenSwitch::Step(bool showing) {
  // Hands over with HideNext instead of Finish, because Finish would clear a lock this path has
  // not taken.
  if (!showing && !_hideAnim) {
    HideNext(Current());
    co_return;
  }
  LockChain();
  const std::string& state = showing ? _showAnimKeyword : _hideAnimKeyword;
  const float duration = showing ? _animTime : _hideTime;
  RequiredField(_anim, *this, "_anim").SetEnabled(true);
  // Starts from the beginning, even if the same state was left at its end by an earlier step.
  RequiredField(_anim, *this, "_anim").Play(state, 0, 0.0f);
  // The wait has to follow the animator's own clock; at time scale 0 a game-time wait would not
  // end while an unscaled animation plays on.
  if (RequiredField(_anim, *this, "_anim").UpdateMode() == engine::AnimatorUpdateMode::UnscaledTime) co_await engine::WaitRealSeconds(duration);
  else co_await engine::WaitSeconds(duration);
  // The wait may end slightly off the end of the state, so the final pose is set outright.
  RequiredField(_anim, *this, "_anim").Play(state, 0, 1.0f);
  // Gives the animator a frame to apply that pose; switched off at once, it could stay in the pose
  // before it.
  co_await engine::WaitFrame();
  RequiredField(_anim, *this, "_anim").SetEnabled(false);
  Finish(showing);
}

}  // namespace UIC::ScreenSwitchers
