/*
 * Turns the names in a loaded controller into indices that animators can test every frame.
 * OnAfterLoad runs Check over states, parameters and transitions; without faults, Resolve then
 * picks the default state and builds the routes, otherwise the faults are logged and Resolve is
 * skipped. Resolve stores lookup results without testing for failure, so it depends on Check
 * having found each name. Animators ask Usable before binding and then share these indices.
 */
#include "engine/animation/animator_controller.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void AnimatorParameter::Register(TypeRegistry& types) {
  types.Enum<AnimatorParameterType>("AnimatorParameterType",
                                    {{"trigger", AnimatorParameterType::Trigger}, {"bool", AnimatorParameterType::Bool}});
  types.Add<AnimatorParameter>("AnimatorParameter", "Engine.Animation")
      .Field("name", &AnimatorParameter::name, "the name code sets it by")
      .Field("type", &AnimatorParameter::type, "trigger (set until a transition takes it) or bool")
      .Field("defaultBool", &AnimatorParameter::defaultBool, "a bool's value whenever the animator starts again");
}

void AnimatorTransition::Register(TypeRegistry& types) {
  types.Add<AnimatorTransition>("AnimatorTransition", "Engine.Animation")
      .Field("anyState", &AnimatorTransition::anyState, "leaves whatever state plays; tried before the others")
      .Field("from", &AnimatorTransition::from, "the state it leaves, unless anyState")
      .Field("to", &AnimatorTransition::to, "the state it enters, from its start")
      .Field("condition", &AnimatorTransition::condition, "a trigger that must be set, or a bool that must equal value; empty: none")
      .Field("value", &AnimatorTransition::value, "the value a bool condition asks for")
      .Field("atEnd", &AnimatorTransition::atEnd, "only once the state has played to its end (each pass's end when looping)");
}

void AnimatorController::Register(TypeRegistry& types) {
  // Brings in the track and event records as well, so they need no call here.
  AnimationClip::Register(types);
  AnimatorParameter::Register(types);
  AnimatorTransition::Register(types);
  types.Add<AnimatorController>("AnimatorController", "Engine.Animation")
      .Field("defaultState", &AnimatorController::defaultState_, "the state animators start in; empty: the first")
      .Field("parameters", &AnimatorController::parameters_, "triggers and bools that transitions test")
      .Field("states", &AnimatorController::states_, "the states, each a clip")
      .Field("transitions", &AnimatorController::transitions_, "the moves between states");
}

// Gives the first exact, case-sensitive match. Check refuses repeated names, so a usable
// controller has no second one. The index also fits ClipPlayer, which the animator binds to this
// same list.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::OnAfterLoad() {
  std::vector<ContentError> problems = Check();
  usable_ = problems.empty();
  if (usable_) {
    Resolve();
    return;
  }
  for (ContentError& problem : problems) {
    // Check leaves the file empty, so it is filled in from the asset's path: "ui/door" is reported
    // as "ui/door.json".
    problem.file = Path() + ".json";
    World().Log().Error(problem.Line(), Path());
  }
}

// Gathers the faults of all three lists in one run, so a designer sees them together. Paths count
// from 0: the target of the second transition is "/fields/transitions/1/to".
std::vector<ContentError> AnimatorController::Check() {
  std::vector<ContentError> problems;
  if (states_.empty()) problems.push_back({"", "/fields/states", "a controller needs at least one state"});
  CheckClips(states_, "/fields/states", problems);
  // An empty name is allowed because Resolve then takes state 0; the test for an empty state list
  // is what makes that index valid.
  if (!defaultState_.empty() && FindState(defaultState_) < 0)
    problems.push_back({"", "/fields/defaultState", "there is no state named \"" + defaultState_ + "\""});

  for (size_t i = 0; i < parameters_.size(); ++i) {
    const std::string at = "/fields/parameters/" + std::to_string(i) + "/name";
    const std::string& name = parameters_[i].name;
    // FindParameter gives the first holder of a name, so a parameter that finds another index is a
    // repeat. With "open" at 0 and 2, index 2 finds 0 and is reported, while index 0 finds itself.
    if (name.empty()) problems.push_back({"", at, "a parameter needs a name"});
    else if (FindParameter(name) != static_cast<int>(i))
      problems.push_back({"", at, "another parameter is named \"" + name + "\" already"});
  }

  for (size_t i = 0; i < transitions_.size(); ++i) {
    const AnimatorTransition& t = transitions_[i];
    const std::string at = "/fields/transitions/" + std::to_string(i);
    // `field` ends both the path and the message, so it has to read as a direction: "from" or
    // "to".
    auto needState = [&](const std::string& name, const char* field) {
      if (name.empty()) problems.push_back({"", at + "/" + field, "a transition needs a state to go " + std::string(field)});
      else if (FindState(name) < 0) problems.push_back({"", at + "/" + field, "there is no state named \"" + name + "\""});
    };
    if (t.anyState) {
      if (!t.from.empty()) problems.push_back({"", at + "/from", "a transition from any state names no state to leave"});
    } else {
      needState(t.from, "from");
    }
    needState(t.to, "to");
    if (!t.condition.empty() && FindParameter(t.condition) < 0)
      problems.push_back({"", at + "/condition", "there is no parameter named \"" + t.condition + "\""});
    if (t.condition.empty() && !t.atEnd)
      problems.push_back({"", at, "a transition needs a condition or atEnd, else it would be taken at once, every time"});
  }
  return problems;
}

// Call only after Check has returned no faults. An unknown state to leave would become -1 here,
// which a route reads as any state, and an unknown condition would become no condition at all.
void AnimatorController::Resolve() {
  defaultStateIndex_ = defaultState_.empty() ? 0 : FindState(defaultState_);
  routes_.clear();
  // Two walks put the any-state routes first and keep list order within each group. With three
  // transitions of which only index 1 is from any state, the routes come out as 1, 0, 2.
  // Animator::TakeTransition takes the first that fits, so this order decides between them.
  for (bool anyState : {true, false}) {
    for (const AnimatorTransition& t : transitions_) {
      if (t.anyState != anyState) continue;
      Route route;
      route.from = anyState ? -1 : FindState(t.from);
      route.to = FindState(t.to);
      route.parameter = t.condition.empty() ? -1 : FindParameter(t.condition);
      // The first test keeps -1 from indexing parameters_ and leaves `trigger` false for a route
      // without a condition.
      route.trigger = route.parameter >= 0 && parameters_[route.parameter].type == AnimatorParameterType::Trigger;
      route.value = t.value;
      route.atEnd = t.atEnd;
      routes_.push_back(route);
    }
  }
}

}  // namespace engine
