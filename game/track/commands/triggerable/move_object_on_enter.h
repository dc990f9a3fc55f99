// Moves the entering racer's root to the zone's object plus an offset (a push, a lift).
#pragma once

#include "engine/math/math.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class MoveObjectOnEnter : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Vec3 _relativeTranslation{0.0f};
  float _time = 0.0f;
};

}  // namespace GameLogic::Commands::Triggerable
