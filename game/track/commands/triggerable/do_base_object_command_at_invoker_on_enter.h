// Runs a base-object command on the zone's own base object.
#pragma once

#include "engine/core/handle.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class DoBaseObjectCommandAtInvokerOnEnter : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  // Required, and resolved at every Execute: an unset or destroyed command throws
  // engine::MissingReferenceError naming this asset and the field, rather than being skipped.
  engine::Handle<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand> _command;
};

}  // namespace GameLogic::Commands::Triggerable
