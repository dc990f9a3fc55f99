/*
 * Times the animator and the screen's disabling with two routines, each waiting `_animTime` first.
 * Their handles are kept so that Play can cancel both: a new animation is then neither cut off nor
 * followed by a hide left over from the one before.
 */
#include "game/ui_core/ui_screen_anim_support.h"

#include <utility>

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"
#include "game/ui_core/ui_screen.h"

namespace UIC {

using GameLogic::Components::RequiredField;

void UIScreenAnimSupport::Register(engine::TypeRegistry& types) {
  types.Add<UIScreenAnimSupport>("UIScreenAnimSupport", "UIC")
      .Field("_screen", &UIScreenAnimSupport::_screen, "the screen whose disabling can wait for the hide animation")
      .Field("_anim", &UIScreenAnimSupport::_anim, "the animator played")
      .Field("_animTime", &UIScreenAnimSupport::_animTime, "seconds of real time an animation may play")
      .Field("_hideAnim", &UIScreenAnimSupport::_hideAnim, "Disable waits for a hide animation")
      .Field("_playLastframes", &UIScreenAnimSupport::_playLastframes,
             "sets the animation to its last frame before the animator is switched off")
      .Method("Play", &UIScreenAnimSupport::Play)
      .Method("AnimComponentDisabler", &UIScreenAnimSupport::AnimComponentDisabler)
      .Method("Disable", &UIScreenAnimSupport::Disable)
      .Method("DisableHelper", &UIScreenAnimSupport::DisableHelper);
}

void UIScreenAnimSupport::Play(std::string name) {
  StopRoutine(AnimDisablerEnum);
  StopRoutine(DisablerHelperEnum);
  // An earlier AnimOff may have left the animator disabled, so it is enabled before it is asked to
  // play.
  RequiredField(_anim, *this, "_anim").SetEnabled(true);
  AnimComponentDisabler(name);
  RequiredField(_anim, *this, "_anim").Play(name);
}

void UIScreenAnimSupport::AnimComponentDisabler(std::string name) {
  // The routine takes the name by value and so owns it across its waits, after this call has
  // returned.
  AnimDisablerEnum = StartRoutine(AnimOff(std::move(name)));
}

void UIScreenAnimSupport::Disable() {
  if (_hideAnim && RequiredField(_screen, *this, "_screen").Enabled()) DisableHelper();
  else RequiredField(_screen, *this, "_screen").Disable();
}

void UIScreenAnimSupport::DisableHelper() { DisablerHelperEnum = StartRoutine(DelayedDisable()); }

engine::Routine UIScreenAnimSupport::AnimOff(std::string name) {
  co_await engine::WaitRealSeconds(_animTime);
  if (_playLastframes) {
    RequiredField(_anim, *this, "_anim").Play(name, 0, 1.0f);
    // Gives the animator a frame to apply the final pose before it is switched off. With an
    // `_animTime` of 0.5 the pose is set after half a second and the animator goes off a frame
    // later.
    co_await engine::WaitFrame();
  }
  RequiredField(_anim, *this, "_anim").SetEnabled(false);
}

engine::Routine UIScreenAnimSupport::DelayedDisable() {
  co_await engine::WaitRealSeconds(_animTime);
  // Calls the screen's Disable, not its Hide, so the hide event and the extensions are not run
  // from here.
  RequiredField(_screen, *this, "_screen").Disable();
}

}  // namespace UIC
