#include "game/core/variables/command_list_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void CommandListVariable::Register(engine::TypeRegistry& types) {
  // The list is filled at run time only: it has no designer value beyond an empty list.
  types.Add<CommandListVariable>("CommandListVariable", "GameCore.Variables")
      .Method("Execute", &CommandListVariable::Execute);
}

CommandListVariable::CommandListVariable() {
  _value = std::make_shared<Commands::CommandList>();
  SetValue(_value);
}

void CommandListVariable::Insert(Commands::ICommand* command) { List().Insert(command); }

void CommandListVariable::Remove(Commands::ICommand* command) { List().Remove(command); }

void CommandListVariable::Execute() {
  // Held for the run: a command may replace the value holding the list, dropping its owner.
  const std::shared_ptr<Commands::CommandList> running = Running();
  running->Execute();
}

Commands::CommandList& CommandListVariable::List() const { return *Running(); }

const std::shared_ptr<Commands::CommandList>& CommandListVariable::Running() const {
  if (!Value()) throw engine::MissingReferenceError("command list variable " + Path() + " holds no list");
  return Value();
}

}  // namespace GameCore::Variables
