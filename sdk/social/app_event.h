// One app event of the social SDK's log: a name, a value to sum and a parameter dictionary.
// Parameter values are integers, floats or text, each kept as the type it was given in.
// An event sent with no dictionary carries an empty one.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace sdk {

using AppEventValue = std::variant<int, float, std::string>;
// Ordered by key, so a logged line reads the same on every run.
using AppEventParameters = std::map<std::string, AppEventValue, std::less<>>;

struct AppEvent {
  std::string name;
  float valueToSum = 0.0f;
  AppEventParameters parameters;
};

}  // namespace sdk
