// A command that calls a function, ignoring the entity: how code subscribes to an entity's
// command list.
#pragma once

#include <functional>

#include "game/core/base_objects/base_object_commands/i_base_object_command.h"

namespace GameCore::BaseObjects::BaseObjectCommands {

class ActionBaseObjectCommand : public IBaseObjectCommand {
 public:
  explicit ActionBaseObjectCommand(std::function<void()> action) : _action(std::move(action)) {}
  void Execute(BaseObject& /*invoker*/) override {
    if (_action) _action();
  }

 private:
  std::function<void()> _action;
};

}  // namespace GameCore::BaseObjects::BaseObjectCommands
