// Subscribes designer-bound scene behaviour to a shared command list without code: while
// enabled it is in the list, and running the list raises its event. Enabling it again puts it
// at the end of the list, so it runs first.
#pragma once

#include "engine/content/event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/commands/i_command.h"
#include "game/core/variables/command_list_variable.h"

namespace GameCore::Commands {

class EnquableVelmoEvent final : public engine::Component, public ICommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute() override { _event.Invoke(); }

  void OnEnabled() override;
  void OnDisabled() override;

  engine::Event<> _event;
  engine::Handle<Variables::CommandListVariable> list;
};

}  // namespace GameCore::Commands
