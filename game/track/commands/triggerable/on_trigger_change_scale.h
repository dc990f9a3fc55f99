// Scales the entering racer's root (a squash, a growth ring). Every tween on the root is
// stopped first, so a jump in the air ends where it is without its end commands; with
// _resetYPosition the racer then drops back to its line's height.
#pragma once

#include "engine/math/math.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class OnTriggerChangeScale : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Vec3 _targetScale{1.0f};
  float _time = 0.0f;
  bool _resetYPosition = false;
};

}  // namespace GameLogic::Commands::Triggerable
