// Carries the racer along with the zone's object for a while: the racer follows a point
// made at its own position under the zone's object, which owns the point.
#pragma once

#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class FollowHitpoint : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  float _followTime = 0.0f;
};

}  // namespace GameLogic::Commands::Triggerable
