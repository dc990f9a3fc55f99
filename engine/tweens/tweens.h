// The running tweens of one world.
#pragma once

namespace engine {

class World;

class Tweens {
 public:
  explicit Tweens(World& world) : world_(world) {}
  // Advances every tween by the frame's game-time step; called once per frame by the world.
  void Tick();

 private:
  World& world_;
};

}  // namespace engine
