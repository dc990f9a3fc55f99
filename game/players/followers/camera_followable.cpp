/*
 * Copies the racer's world Z onto the camera rig late in each frame, reading the rig's own X and Y
 * back so that they survive the write.
 */
#include "game/players/followers/camera_followable.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void CameraFollowable::Register(engine::TypeRegistry& types) {
  types.Add<CameraFollowable>("CameraFollowable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_cameraTransform", &CameraFollowable::_cameraTransform, "the camera (rig) kept level with the racer");
}

void CameraFollowable::LateUpdate() {
  engine::Transform& camera = RequiredField(_cameraTransform.Value(), *this, "_cameraTransform").GetTransform();
  const engine::Vec3 position = camera.Position();
  // With the rig at (2, 8, 5) and the racer at Z 7.5, the rig goes to (2, 8, 7.5).
  camera.SetPosition(engine::Vec3(position.x, position.y, Container().Get().Object().GetTransform().Position().z));
}

}  // namespace GameLogic::Components
