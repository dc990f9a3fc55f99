// Anything that can be run without arguments: the unit of the game's event mechanism.
#pragma once

namespace GameCore::Commands {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

}  // namespace GameCore::Commands
