// How many racers a session has, as its controllers are given it: a number of their own or a
// shared variable. Registered with the range below, so validation refuses a pack whose sessions
// could not start (fewer than two racers) or would size their tables absurdly.
#pragma once

#include <optional>

#include "game/core/variables/int_reference.h"

namespace GameLogic::Controllers {

inline constexpr int kMinRacers = 2;
inline constexpr int kMaxRacers = 100;

// The count `racers` holds, or nullopt while its variable is not set.
std::optional<int> RacerCount(const GameCore::Variables::IntReference& racers);

}  // namespace GameLogic::Controllers
