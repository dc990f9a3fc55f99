// Fires an animation trigger on the entering racer's look.
#pragma once

#include <string>

#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class SetTargetAnimTrigger : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  std::string _trigger;
};

}  // namespace GameLogic::Commands::Triggerable
