/*
 * Binds a controller to its core and sends its lookups of other controllers through that core.
 */
#include "game/core/controllers/a_controller.h"

#include "engine/content/type_builder.h"
#include "game/core/controllers/controllers_core.h"

namespace GameCore::Controllers {

void AController::Register(engine::TypeRegistry& types) {
  types.Add<AController>("AController", "GameCore.Controllers");
}

void AController::CoreInit(ControllersCore& core) {
  // Must precede Init, whose overrides may already call Controller.
  _core = core;
  Init();
}

AController* AController::CoreController(std::type_index type) const { return _core.Get().FindController(type); }

}  // namespace GameCore::Controllers
