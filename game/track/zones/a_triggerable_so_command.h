// Base of the designer-made trigger command assets; one asset serves every zone that lists it.
#pragma once

#include "engine/content/asset.h"
#include "game/track/zones/i_trigerrable_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class ATriggerableSOCommand : public engine::Asset, public ITrigerrableCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override = 0;
};

}  // namespace GameLogic::Commands::Triggerable
