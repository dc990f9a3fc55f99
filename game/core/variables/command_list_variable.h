// A shared command list: the asset through which parts of the game announce events to one
// another. The live list is the very object stored as the designer value, so commands
// inserted through either are seen through both for the rest of the run.
#pragma once

#include <memory>

#include "game/core/commands/command_list.h"
#include "game/core/commands/i_command_list.h"
#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class CommandListVariable final : public AVariable<std::shared_ptr<Commands::CommandList>>,
                                  public Commands::ICommandList {
 public:
  static void Register(engine::TypeRegistry& types);

  CommandListVariable();

  void Insert(Commands::ICommand* command) override;
  void Remove(Commands::ICommand* command) override;
  // Designer-callable: controls and animation events raise the list through it.
  void Execute() override;

 private:
  Commands::CommandList& List() const;
  // The live list; throws engine::MissingReferenceError when there is none.
  const std::shared_ptr<Commands::CommandList>& Running() const;
};

}  // namespace GameCore::Variables
