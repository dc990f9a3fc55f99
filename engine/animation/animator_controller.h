// The states of an Animator and the rules that move it between them, as a data asset that
// every animator using it shares: states (clips), parameters (triggers and bools) and
// transitions. Checked once after loading; with faults it is unusable (every fault logged as
// "file: json path: reason") and animators using it play nothing. It does not change after
// loading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/asset.h"

namespace engine {

class TypeRegistry;

enum class AnimatorParameterType { Trigger, Bool };

// A value code sets on an animator. A trigger stays set until a transition takes it (or it is
// reset); a bool keeps its value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;  // a bool's value whenever the animator starts again

  static void Register(TypeRegistry& types);
};

// A move from one state (or from whatever state plays) to another, taken when its condition
// holds. Transitions from any state are tried first, then those from the current state, each
// in list order; at most one is taken per update.
struct AnimatorTransition {
  bool anyState = false;  // from whatever state plays
  std::string from;       // the state it leaves, unless anyState
  std::string to;
  std::string condition;  // a parameter: a trigger that is set, or a bool equal to `value`; empty: none
  bool value = true;
  bool atEnd = false;  // only once the state has played to its end (a looping one: each pass's end)

  static void Register(TypeRegistry& types);
};

class AnimatorController final : public Asset {
 public:
  // A transition with its names resolved to indices of States() and Parameters().
  struct Route {
    int from = -1;  // -1: any state
    int to = 0;
    int parameter = -1;  // -1: no condition
    bool trigger = false;
    bool value = true;
    bool atEnd = false;
  };

  // Registers the controller with the records it holds.
  static void Register(TypeRegistry& types);

  const std::vector<AnimationClip>& States() const { return states_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  // The transitions as routes, those from any state first.
  const std::vector<Route>& Routes() const { return routes_; }
  // The state an animator starts in: the one named by the default state, else the first.
  int DefaultState() const { return defaultStateIndex_; }
  // Index of the state or parameter of that name, or -1.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  // False when loading found faults.
  bool Usable() const { return usable_; }

  void OnAfterLoad() override;

 private:
  std::vector<ContentError> Check();
  void Resolve();

  std::string defaultState_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> states_;
  std::vector<AnimatorTransition> transitions_;

  std::vector<Route> routes_;
  int defaultStateIndex_ = 0;
  bool usable_ = false;
};

}  // namespace engine
