/*
 * Registers the command's event as a field, so that designers can bind what Execute will invoke.
 */
#include "game/core/commands/velmo_event_command.h"

#include "engine/content/type_builder.h"

namespace GameCore::Commands {

void VelmoEventCommand::Register(engine::TypeRegistry& types) {
  types.Add<VelmoEventCommand>("VelmoEventCommand", "GameCore.Commands")
      .Field("_event", &VelmoEventCommand::_event, "raised when the command runs");
}

}  // namespace GameCore::Commands
