// Runs the routines of one world: their first step when started, their later steps in the
// routines phase of each frame once their wait is over. Routines are resumed in the order they
// were started; one started during the phase waits for the next frame. The running list is
// reused from frame to frame, so a steady set of routines costs no allocation.
#pragma once

#include <vector>

#include "engine/routines/routine.h"

namespace engine {

class World;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // True for a routine created and never started; only such a routine can be started.
  static bool IsUnstarted(const Routine& routine);
  // Runs the first step of an unstarted `routine` hosted by `host`, whose object must be
  // active (Component::StartRoutine checks).
  void Start(const Routine& routine, Component& host);
  // Ends a running routine; it is not resumed again. Anything else is left as it is.
  void Stop(const Routine& routine);
  // Stops every routine hosted by `host` (deactivation, destruction); visits only those.
  void StopHostedBy(const Component& host);

  // Resumes the routines whose wait is over; called once per frame by the world.
  void Tick();

 private:
  using Promise = Routine::promise_type;
  using Core = Routine::Core;
  void Step(Promise& routine);
  // Marks it done, empties its slot and destroys its frame, unless the frame is executing:
  // then Step destroys it once the step returns.
  void End(Promise& routine);
  // Takes a routine out of its host's list.
  void Unlink(Promise& routine);
  bool IsDue(const Promise& routine) const;

  World& world_;
  std::vector<Routine> running_;  // emptied slots are compacted at the end of a tick
};

}  // namespace engine
