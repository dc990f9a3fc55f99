/*
 * Drives one ClipPlayer through the states of a shared AnimatorController. Binding a controller
 * readies the player and resets the parameter values; the setters then change values_, and
 * LateUpdate advances the player, tests the routes against those values and writes the curves. The
 * controller holds the rules, while the playing position and values_ belong to the animator.
 * values_ has the same order as the controller's parameters, so one index serves both.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

void Animator::Register(TypeRegistry& types) {
  types.Enum<AnimatorUpdateMode>("AnimatorUpdateMode",
                                 {{"normal", AnimatorUpdateMode::Normal}, {"unscaledTime", AnimatorUpdateMode::UnscaledTime}});
  types.Add<Animator>("Animator", "Engine.Animation")
      .Field("controller", &Animator::controller_, "the states, parameters and transitions it plays")
      .Field("updateMode", &Animator::updateMode_, "normal: game time, stands still at time scale 0; unscaledTime: real time")
      .Field("speed", &Animator::speed_, "playback rate; 1 is as made");
}

// Rebinds even when given the same controller, which starts the default state over and drops any
// set trigger.
void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  Rebind();
}

void Animator::OnCreated() { Rebind(); }

// Restarts without rebinding, since disabling leaves the player's bindings in place.
void Animator::OnEnabled() { Restart(); }

// Empties values_ first, so no value outlives the parameter list it was indexed by. A null or
// faulty controller leaves the player unbound, which makes Restart return and Parameter and Play
// refuse.
void Animator::Rebind() {
  values_.clear();
  AnimatorController* controller = controller_.Lock();
  if (!controller) {
    player_.Unbind();
    return;
  }
  if (!controller->Usable()) {
    player_.Unbind();
    World().Log().Warning("Animator: controller " + controller->Path() + " has faults; nothing plays", Object().Name());
    return;
  }
  player_.Bind(*this, controller->States());
  Restart();
}

void Animator::Restart() {
  if (!player_.IsBound()) return;
  const AnimatorController& controller = *controller_;
  values_.resize(controller.Parameters().size());
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& p = controller.Parameters()[i];
    // A trigger starts unset even if its defaultBool is true.
    values_[i] = p.type == AnimatorParameterType::Bool && p.defaultBool;
  }
  player_.Start(controller.DefaultState(), 0.0f);
  // Start only sets the time, so the first frame is written here rather than at the next late
  // update.
  player_.Sample();
}

// Each failure fills `problem` and leaves the index negative, so one warning at the end serves
// them all. The wrong-type case has to put the index back to -1 because the lookup had succeeded.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
  const AnimatorController* controller = player_.IsBound() ? controller_.Lock() : nullptr;
  std::string problem;
  int index = -1;
  if (!controller) {
    problem = "no usable controller";
  } else if ((index = controller->FindParameter(name)) < 0) {
    problem = "controller " + controller->Path() + " has no parameter of that name";
  } else if (controller->Parameters()[index].type != type) {
    problem = type == AnimatorParameterType::Bool ? "it is a trigger, not a bool" : "it is a bool, not a trigger";
    index = -1;
  }
  if (index < 0)
    World().Log().Warning(std::string("Animator.") + call + "(\"" + std::string(name) + "\"): " + problem, Object().Name());
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  auto refuse = [&](const std::string& why) {
    World().Log().Warning("Animator.Play(\"" + std::string(state) + "\"): " + why, Object().Name());
  };
  if (layer != -1 && layer != 0) return refuse("there is no layer " + std::to_string(layer) + "; only layer 0");
  const AnimatorController* controller = player_.IsBound() ? controller_.Lock() : nullptr;
  if (!controller) return refuse("no usable controller");
  const int index = controller->FindState(state);
  if (index < 0) return refuse("controller " + controller->Path() + " has no state of that name");
  // The default kKeepTime is minus infinity and lands here, as do NaN and other negative times.
  // While "Run" plays, Play("Run") returns without touching it, but Play("Run", 0, 0) goes past
  // this test and restarts it.
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) {
    if (index == player_.ClipIndex()) return;
    normalizedTime = 0.0f;
  }
  player_.Start(index, normalizedTime);
  player_.Sample();
}

std::string_view Animator::CurrentStateName() const {
  const AnimationClip* state = player_.Current();
  return state ? std::string_view(state->name) : std::string_view();
}

void Animator::LateUpdate() {
  if (!player_.IsPlaying()) return;
  const Time& time = World().Time();
  const float step = (updateMode_ == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()) * speed_;
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(step > 0.0f)) return;
  // Events run inside Advance and may call Play or SetController, which raise the generation. A
  // changed value means the new state has been started and sampled already, or that nothing is
  // bound any more.
  const uint32_t generation = player_.Generation();
  player_.Advance(step);
  // An event that played another state or switched the animator off has the last word.
  if (player_.Generation() != generation || !IsActiveAndEnabled()) return;
  // Comes before Sample, so the frame written is the new state's first and not the old state's
  // last.
  TakeTransition();
  player_.Sample();
}

// Takes the first route that passes every test, so the order of Routes() is the priority. A
// trigger is spent only by the route taken: set during a state whose route also has atEnd, it
// waits until that state ends.
void Animator::TakeTransition() {
  const AnimatorController& controller = *controller_;
  const int current = player_.ClipIndex();
  for (const AnimatorController::Route& route : controller.Routes()) {
    if (route.from >= 0 && route.from != current) continue;
    if (route.atEnd && !player_.AtEnd()) continue;
    if (route.parameter >= 0) {
      const bool set = values_[route.parameter] != 0;
      // A trigger route ignores `value` and needs the trigger set. A bool route needs equality, so
      // a bool at false passes when `value` is false.
      if (route.trigger ? !set : set != route.value) continue;
    }
    // Only a trigger, taken once, may start the playing state again from any state; anything
    // else would restart it every frame.
    if (route.from < 0 && route.to == current && !route.trigger) continue;
    if (route.trigger) values_[route.parameter] = 0;
    player_.Start(route.to, 0.0f);
    return;
  }
}

}  // namespace engine
