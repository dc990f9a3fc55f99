// A channel local notifications are sent on, as the device's settings show it to the player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class NotificationImportance { None, Low, Default, High };

// "none", "low", "default", "high"; and back (nullopt for any other text).
std::string_view NotificationImportanceName(NotificationImportance importance);
std::optional<NotificationImportance> NotificationImportanceNamed(std::string_view name);

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
  bool operator==(const NotificationChannel&) const = default;
};

}  // namespace sdk
