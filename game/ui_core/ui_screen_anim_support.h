// Designer-bound help for animated screens: plays an animator state and switches the animator
// off after a set time, and can hold back the disabling of a screen until its hide animation
// has played. Both routines count real time.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/routines/routine.h"

namespace engine {
class TypeRegistry;
}

namespace UIC {

class UIScreen;

class UIScreenAnimSupport : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  engine::Animator* Anim() const { return _anim.Lock(); }

  // Stops both routines, enables the animator, schedules it off and plays `name`.
  void Play(std::string name);
  // Schedules the animator off for `name` without playing anything.
  void AnimComponentDisabler(std::string name);
  // With a hide animation (and the screen enabled) disables the screen after the animation
  // time; otherwise at once.
  void Disable();
  void DisableHelper();

  engine::Routine AnimDisablerEnum;
  engine::Routine DisablerHelperEnum;

 private:
  engine::Routine AnimOff(std::string name);
  engine::Routine DelayedDisable();

  engine::Handle<UIScreen> _screen;
  engine::Handle<engine::Animator> _anim;
  float _animTime = 0.0f;
  bool _hideAnim = false;
  bool _playLastframes = false;
};

}  // namespace UIC
