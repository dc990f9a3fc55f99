// Runs the routines of one world.
#pragma once

namespace engine {

class World;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  // Resumes the routines whose wait is over; called once per frame by the world.
  void Tick();
  // Stops every routine hosted by `host` (deactivation, destruction).
  void StopHostedBy(Component& host);

 private:
  World& world_;
};

}  // namespace engine
