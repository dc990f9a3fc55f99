// A wall clock set by hand, for tests of what is planned in days.
#pragma once

#include <chrono>

#include "sdk/common/wall_clock.h"

namespace hop_test {

class ManualWallClock final : public sdk::WallClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return now; }
  std::chrono::system_clock::time_point now{};
};

// 2026-03-02 at hh:mm UTC.
inline std::chrono::system_clock::time_point At(int hour, int minute = 0, int day = 2) {
  using namespace std::chrono;
  return sys_days{year{2026} / March / day} + hours{hour} + minutes{minute};
}

}  // namespace hop_test
