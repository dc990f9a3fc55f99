#include "game/core/variables/value_text.h"

#include <cmath>
#include <cstdio>

namespace GameCore::Variables {

std::string ValueText(bool value) { return value ? "True" : "False"; }

std::string ValueText(int value) { return std::to_string(value); }

std::string ValueText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // "%.7G" is the general format of seven significant digits: fixed notation for exponents
  // from -4 to 6, scientific (such as "1E+07") outside, trailing zeros dropped.
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  return text;
}

std::string ValueText(const std::string& value) { return value; }

std::string ValueText(const engine::Handle<engine::SceneObject>& value) { return value.Get().Name(); }

}  // namespace GameCore::Variables
