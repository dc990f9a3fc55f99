// The routines one component hosts, as a list threaded through the routines themselves, so
// stopping a host's routines (its deactivation or destruction) visits those alone, never every
// routine of the world.
#pragma once

namespace engine {

struct HostedRoutineLink {
  HostedRoutineLink* nextHosted = nullptr;
  HostedRoutineLink* prevHosted = nullptr;
};

}  // namespace engine
