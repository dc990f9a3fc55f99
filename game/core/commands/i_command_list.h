// A command that runs a list of commands, which subscribers join and leave.
// Lists hold commands by address and never own them: a subscriber removes its command before
// the command goes away.
#pragma once

#include "game/core/commands/i_command.h"

namespace GameCore::Commands {

class ICommandList : public ICommand {
 public:
  virtual void Insert(ICommand* command) = 0;
  virtual void Remove(ICommand* command) = 0;
};

}  // namespace GameCore::Commands
