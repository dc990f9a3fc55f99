#include "game/core/commands/command_list.h"

#include <algorithm>
#include <cstddef>

namespace GameCore::Commands {

void CommandList::Insert(ICommand* command) { _commands.push_back(command); }

void CommandList::Remove(ICommand* command) {
  auto it = std::find(_commands.begin(), _commands.end(), command);
  if (it != _commands.end()) _commands.erase(it);
}

void CommandList::Execute() {
  // The size is read again after every entry: entries may leave, join or be replaced while
  // the run goes on, and an index past the end stops it.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(_commands.size()) - 1;
       i >= 0 && i < static_cast<std::ptrdiff_t>(_commands.size()); --i) {
    if (ICommand* command = _commands[static_cast<size_t>(i)]) command->Execute();
  }
}

}  // namespace GameCore::Commands
