// A command that calls a function: how code subscribes a method to a command list.
#pragma once

#include <functional>

#include "game/core/commands/i_command.h"

namespace GameCore::Commands {

class ActionCommand : public ICommand {
 public:
  explicit ActionCommand(std::function<void()> action) : _action(std::move(action)) {}
  void Execute() override { _action(); }

 private:
  std::function<void()> _action;
};

}  // namespace GameCore::Commands
