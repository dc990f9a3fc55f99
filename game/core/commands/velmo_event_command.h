// A command that raises a designer-bound event.
#pragma once

#include "engine/content/event.h"
#include "game/core/commands/i_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Commands {

class VelmoEventCommand : public ICommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute() override { _event.Invoke(); }

  engine::Event<> _event;
};

}  // namespace GameCore::Commands
