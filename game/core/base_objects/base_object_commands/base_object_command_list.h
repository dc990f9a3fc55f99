// An entity's event: the designer's command assets plus commands added by code, run newest
// first against one invoker. Init binds the invoker and appends the assets; an owner calls it
// once. Unlike CommandList, a run takes the size once at its start: entries must not leave
// while it runs, and an empty slot is a fault.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/core/base_objects/base_object_commands/i_base_object_command_list.h"
#include "game/core/commands/i_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::BaseObjects::BaseObjectCommands {

class BaseObjectCommandList : public IBaseObjectCommandList, public Commands::ICommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(BaseObject& invoker) override;
  void Insert(IBaseObjectCommand* command) override;
  // Removes the first entry that is `command`.
  void Remove(IBaseObjectCommand* command) override;
  // Throws engine::MissingReferenceError at an empty slot.
  void Execute(BaseObject& invoker) override;
  // Runs against the bound invoker; nothing when it is missing or destroyed.
  void Execute() override;

  std::vector<engine::Handle<ABaseObjectSOCommand>> _soCommands;

 private:
  std::vector<IBaseObjectCommand*> _commands;
  engine::Handle<BaseObject> _invoker;
};

}  // namespace GameCore::BaseObjects::BaseObjectCommands
