/*
 * Converts fire times to UTC text and back with <chrono> calendar arithmetic, so the machine's
 * time zone plays no part. For years 0 to 9999, ParseFireTime returns what FireTimeText was given,
 * rounded down to the second.
 */
#include "sdk/notifications/local_notification.h"

#include <cstdio>
#include <stdexcept>

namespace sdk {

using Clock = std::chrono::system_clock;

std::string FireTimeText(Clock::time_point time) {
  // floor rounds times before 1970 down as well, which keeps `seconds - days` between 0 and 86399.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss clock{seconds - days};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

Clock::time_point ParseFireTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // %n stores the number of characters read and is not counted among the six. Without the final Z
  // it is not reached and `used` stays 0; trailing text leaves `used` below the size.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
      used != static_cast<int>(text.size()))
    throw std::invalid_argument("\"" + text + "\" is not a time such as 2026-12-25T10:00:00Z");
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  // ok() refuses dates such as 2026-02-30.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) throw std::invalid_argument("\"" + text + "\" is not a valid date and time");
  return std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

}  // namespace sdk
