// One local notification: its texts, when it fires and the channel it is sent on.
#pragma once

#include <chrono>
#include <string>

namespace sdk {

struct LocalNotification {
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
  std::string channelId;
  bool operator==(const LocalNotification&) const = default;
};

// A fire time as UTC text to the second: "2026-12-25T10:00:00Z"; and back, throwing
// std::invalid_argument for text of any other form or an impossible date.
std::string FireTimeText(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point ParseFireTime(const std::string& text);

}  // namespace sdk
