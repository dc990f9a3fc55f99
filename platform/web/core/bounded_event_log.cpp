/*
 * Formats each event as a line for the print callback, if there is one, and keeps a copy in a
 * queue of limited length.
 */
#include "platform/web/core/bounded_event_log.h"

#include <cstdio>
#include <variant>

namespace platform {

namespace {

std::string Number(float value) {
  char text[32];
  // Six significant digits at most, so 1234567 prints as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string ValueText(const sdk::AppEventValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return Number(*f);
  return "\"" + std::get<std::string>(value) + "\"";
}

}  // namespace

std::string BoundedEventLog::Line(const sdk::AppEvent& event) {
  std::string line = "event " + event.name + " " + Number(event.valueToSum) + " {";
  bool first = true;
  for (const auto& [key, value] : event.parameters) {
    if (!first) line += ", ";
    first = false;
    line += key + ": " + ValueText(value);
  }
  return line + "}";
}

void BoundedEventLog::Write(const sdk::AppEvent& event) {
  if (print_) print_(Line(event));
  // Room is made before the push: with 500 kept, the next event removes the oldest and dropped_
  // goes up by 1.
  if (events_.size() == kKept) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(event);
}

}  // namespace platform
