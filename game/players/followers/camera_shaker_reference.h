// The shared handle through which any zone shakes the camera: the camera's CameraShaker
// registers itself here when it is created. The handle is not cleared when that shaker goes
// away; DoShake then does nothing. Created in the editor under
// "Game/Data/Camera/CameraShakerReference".
#pragma once

#include "engine/content/asset.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {
class CameraShaker;
}

namespace GameLogic::Data {

class CameraShakerReference : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // One impulse from the registered shaker; nothing when none is registered or it is gone.
  void DoShake();

  const engine::Handle<Components::CameraShaker>& CameraShaker() const { return _cameraShaker; }
  void SetCameraShaker(engine::Handle<Components::CameraShaker> cameraShaker) { _cameraShaker = cameraShaker; }

 private:
  // Set by code only: an asset cannot name a scene object.
  engine::Handle<Components::CameraShaker> _cameraShaker;
};

}  // namespace GameLogic::Data
