// An ordered list of commands, run newest first. Entries keep insertion order; duplicates
// and null entries are allowed (nulls are skipped). A run re-reads the list at every step, so
// a command may remove itself, insert new commands (which wait for the next run) or replace
// the whole list (which ends the run).
#pragma once

#include <vector>

#include "game/core/commands/i_command_list.h"

namespace GameCore::Commands {

class CommandList : public ICommandList {
 public:
  void Insert(ICommand* command) override;
  // Removes the first entry, from the front, that is `command`.
  void Remove(ICommand* command) override;
  void Execute() override;

  std::vector<ICommand*>& Commands() { return _commands; }
  void SetCommands(std::vector<ICommand*> commands) { _commands = std::move(commands); }

 private:
  std::vector<ICommand*> _commands;
};

}  // namespace GameCore::Commands
