// Delayed and repeating calls of registered component methods, by name.
#pragma once

namespace engine {

class World;
class Component;

class DelayedCalls {
 public:
  explicit DelayedCalls(World& world) : world_(world) {}
  // Runs the calls that are due; called once per frame by the world.
  void Tick();
  // Cancels every call of `host` (its destruction).
  void CancelAllOf(Component& host);

 private:
  World& world_;
};

}  // namespace engine
