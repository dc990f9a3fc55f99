/*
 * Forwards a shake request to the shaker stored last, locking the handle on every call because the
 * asset can outlive the scene object it points to.
 */
#include "game/players/followers/camera_shaker_reference.h"

#include "engine/content/type_builder.h"
#include "game/players/followers/camera_shaker.h"

namespace GameLogic::Data {

void CameraShakerReference::Register(engine::TypeRegistry& types) {
  types.Add<CameraShakerReference>("CameraShakerReference", "GameLogic.Data")
      .Method("DoShake", &CameraShakerReference::DoShake);
}

void CameraShakerReference::DoShake() {
  if (Components::CameraShaker* shaker = _cameraShaker.Lock()) shaker->DoShake();
}

}  // namespace GameLogic::Data
