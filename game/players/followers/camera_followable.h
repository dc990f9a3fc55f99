// On the human player's racer: keeps the camera level with the racer along the track (world
// Z); the camera's height and sideways position stay as placed.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/variables/transform_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class CameraFollowable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Late, after the frame's jump tweens have moved the racer, so the camera is level with it
  // in the frame it is drawn rather than one frame behind.
  void LateUpdate() override;

 private:
  GameCore::Variables::TransformReference _cameraTransform;
};

}  // namespace GameLogic::Components
