// Plays the states of an AnimatorController on its object and the objects below it. Code sets
// triggers and bools, which the controller's transitions test, or plays a state directly.
//
// Frame: in its late update (after updates, routines, delayed calls and tweens, so a trigger
// set by any of those is seen the same frame) the animator moves its state on by the
// frame's game time (UpdateMode Normal) or real time (UnscaledTime) times its speed, firing the
// events passed, then takes at most one transition (the new state starts at its first frame)
// and writes the curves. A zero step (time scale 0 in Normal mode, speed 0) leaves everything
// as it stands: no time passes, no event fires, no transition is taken.
//
// Enabling the animator (or activating its object) starts it again from the controller's
// default state with the parameters at their defaults; disabling it stops it where it is.
// Play and the parameters work on a disabled animator too, but the next enabling starts again:
// enable first, then play.
#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class TypeRegistry;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  // Play's default time: the state's start, or on where it is when it plays already.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  static void Register(TypeRegistry& types);

  AnimatorController* Controller() const { return controller_.Lock(); }
  // Binds the controller's tracks below this object and starts its default state.
  void SetController(AnimatorController* controller);
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float Speed() const { return speed_; }
  // A speed below 0 is taken as 0.
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

  // Unknown names and parameters of the other type are ignored with a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Jumps to `state` at `normalizedTime` (passes and a fraction for a looping state, clamped
  // to 0..1 otherwise) and writes its curves at once. Only layer 0 exists; -1 means it. A
  // negative or non-finite time (the default) starts the state from its beginning, or leaves
  // it running when it plays already. Events at or before the time jumped to do not fire.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // The state playing; empty without a usable controller.
  std::string_view CurrentStateName() const;
  // Passes and the fraction of the current one; a non-looping state holds at 1.
  float NormalizedTime() const { return player_.NormalizedTime(); }

  void OnCreated() override;
  void OnEnabled() override;
  void LateUpdate() override;

 private:
  void Rebind();
  void Restart();
  void TakeTransition();
  // Index of the parameter `name` of `type`, or -1 after a warning naming `call`.
  int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;

  Handle<AnimatorController> controller_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  float speed_ = 1.0f;

  ClipPlayer player_;
  std::vector<uint8_t> values_;  // per parameter: the bool, or whether the trigger is set
};

}  // namespace engine
