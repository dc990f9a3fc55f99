/*
 * Registers the base of argument-free command assets by name, without fields.
 */
#include "game/core/commands/so_command.h"

#include "engine/content/type_builder.h"

namespace GameCore::Commands {

void SOCommand::Register(engine::TypeRegistry& types) { types.Add<SOCommand>("SOCommand", "GameCore.Commands"); }

}  // namespace GameCore::Commands
