/*
 * Registers the abstract service type by name alone, with no designer fields.
 */
#include "game/core/services/a_service.h"

#include "engine/content/type_builder.h"

namespace GameCore::Services {

void AService::Register(engine::TypeRegistry& types) { types.Add<AService>("AService", "GameCore.Services"); }

}  // namespace GameCore::Services
