/*
 * Translates importances to text and back through one shared table, so a new level needs a single
 * row for both directions. Names match exactly, including case.
 */
#include "sdk/notifications/notification_channel.h"

#include <array>
#include <utility>

namespace sdk {

namespace {

constexpr std::array<std::pair<NotificationImportance, std::string_view>, 4> kImportanceNames = {{
    {NotificationImportance::None, "none"},
    {NotificationImportance::Low, "low"},
    {NotificationImportance::Default, "default"},
    {NotificationImportance::High, "high"},
}};

}  // namespace

std::string_view NotificationImportanceName(NotificationImportance importance) {
  for (const auto& [value, name] : kImportanceNames)
    if (value == importance) return name;
  // Reached only by a value outside the table, such as a cast integer.
  return "default";
}

std::optional<NotificationImportance> NotificationImportanceNamed(std::string_view name) {
  for (const auto& [value, text] : kImportanceNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace sdk
