// A designer field naming a shared command list, or holding a list of its own. In constant
// mode the list is created by the first Insert; Remove or Execute before that is a fault.
#pragma once

#include <memory>

#include "game/core/commands/command_list.h"
#include "game/core/commands/i_command_list.h"
#include "game/core/variables/a_reference.h"
#include "game/core/variables/command_list_variable.h"

namespace GameCore::Variables {

class CommandListReference : public AReference<CommandListVariable, std::shared_ptr<Commands::CommandList>>,
                             public Commands::ICommandList {
 public:
  static void Register(engine::TypeRegistry& types);

  CommandListReference() = default;
  // A constant-mode reference to `list`.
  explicit CommandListReference(std::shared_ptr<Commands::CommandList> list);

  void Insert(Commands::ICommand* command) override;
  void Remove(Commands::ICommand* command) override;
  void Execute() override;

 private:
  Commands::CommandList& List() const;
  // The live list; throws engine::MissingReferenceError when there is none.
  const std::shared_ptr<Commands::CommandList>& Running() const;
};

}  // namespace GameCore::Variables
