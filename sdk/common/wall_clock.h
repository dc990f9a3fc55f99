// The device's date and time, for what is planned in days rather than in game time (the
// reminders of the local notifications). Tests give a clock they set by hand.
#pragma once

#include <chrono>

namespace sdk {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace sdk
