#include "game/core/variables/command_list_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void CommandListReference::Register(engine::TypeRegistry& types) {
  // A constant list is made by code only, so designers set the variable.
  types.Add<CommandListReference>("CommandListReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Variable", &CommandListReference::Variable, "the shared command list, used when UseReference is true");
}

CommandListReference::CommandListReference(std::shared_ptr<Commands::CommandList> list) {
  Constant = std::move(list);
  UseReference = false;
}

void CommandListReference::Insert(Commands::ICommand* command) {
  if (!UseReference && !Constant) Constant = std::make_shared<Commands::CommandList>();
  List().Insert(command);
}

void CommandListReference::Remove(Commands::ICommand* command) { List().Remove(command); }

void CommandListReference::Execute() {
  // Held for the run: a command may replace the value holding the list, dropping its owner.
  const std::shared_ptr<Commands::CommandList> running = Running();
  running->Execute();
}

Commands::CommandList& CommandListReference::List() const { return *Running(); }

const std::shared_ptr<Commands::CommandList>& CommandListReference::Running() const {
  const std::shared_ptr<Commands::CommandList>& list = Value();
  if (!list) throw engine::MissingReferenceError("the command list reference holds no list");
  return list;
}

}  // namespace GameCore::Variables
