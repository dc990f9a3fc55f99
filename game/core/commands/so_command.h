// Base of designer-made command assets.
#pragma once

#include "engine/content/asset.h"
#include "game/core/commands/i_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Commands {

class SOCommand : public engine::Asset, public ICommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute() override = 0;
};

}  // namespace GameCore::Commands
