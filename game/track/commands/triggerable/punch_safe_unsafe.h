// Sets off (or starts over) the danger pulse of the zone's obstacle.
#pragma once

#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class PunchSafeUnsafe : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;
};

}  // namespace GameLogic::Commands::Triggerable
