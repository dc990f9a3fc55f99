// On the camera: registers itself in the shared CameraShakerReference when created, so zones
// can shake the camera without knowing it. The impulse source keeps its own designer-set
// amplitude, duration and frequency; put it on a child of the object CameraFollowable moves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/players/followers/camera_shaker_reference.h"
#include "sdk/camera/camera_shake_impulse.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class CameraShaker : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // One impulse from _impulse.
  void DoShake();

  void OnCreated() override;

 private:
  engine::Handle<Data::CameraShakerReference> _shaker;
  engine::Handle<sdk::CameraShakeImpulse> _impulse;
};

}  // namespace GameLogic::Components
