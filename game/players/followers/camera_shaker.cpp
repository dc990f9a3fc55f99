/*
 * Connects a camera in the scene to a shared asset: creation stores this component there, and a
 * shake asked of the asset comes back here and fires the impulse source.
 */
#include "game/players/followers/camera_shaker.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void CameraShaker::Register(engine::TypeRegistry& types) {
  types.Add<CameraShaker>("CameraShaker", "GameLogic.Components")
      .Field("_shaker", &CameraShaker::_shaker, "the shared reference this shaker registers in")
      .Field("_impulse", &CameraShaker::_impulse, "the camera package's impulse source, with its own settings");
}

// A shaker created later with the same asset replaces this one.
void CameraShaker::OnCreated() { RequiredField(_shaker, *this, "_shaker").SetCameraShaker(this); }

void CameraShaker::DoShake() { RequiredField(_impulse, *this, "_impulse").GenerateImpulse(); }

}  // namespace GameLogic::Components
