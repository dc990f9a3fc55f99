/*
 * Registers the command base with no fields; Execute is pure virtual, so each concrete command
 * supplies its own.
 */
#include "game/track/zones/a_triggerable_so_command.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Commands::Triggerable {

void ATriggerableSOCommand::Register(engine::TypeRegistry& types) {
  types.Add<ATriggerableSOCommand>("ATriggerableSOCommand", "GameLogic.Commands.Triggerable");
}

}  // namespace GameLogic::Commands::Triggerable
