// Trigger overlaps and queries of one world.
#pragma once

namespace engine {

class World;

class Physics {
 public:
  explicit Physics(World& world) : world_(world) {}
  // Compares this frame's trigger overlaps with the last frame's and dispatches enter/exit.
  void Step();

 private:
  World& world_;
};

}  // namespace engine
