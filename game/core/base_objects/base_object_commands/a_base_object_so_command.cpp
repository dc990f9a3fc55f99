/*
 * Registers the base of entity command assets by name, without fields, as it holds no data of its
 * own.
 */
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"

#include "engine/content/type_builder.h"

namespace GameCore::BaseObjects::BaseObjectCommands {

void ABaseObjectSOCommand::Register(engine::TypeRegistry& types) {
  types.Add<ABaseObjectSOCommand>("ABaseObjectSOCommand", "GameCore.BaseObjects.BaseObjectCommands");
}

}  // namespace GameCore::BaseObjects::BaseObjectCommands
