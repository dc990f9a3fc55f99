// Marks the camera point: when created it writes its own object into the shared transform
// that distance checks along the track measure from.
#pragma once

#include "engine/core/component.h"
#include "game/core/variables/transform_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class CameraPoint : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void OnCreated() override;

 private:
  GameCore::Variables::TransformReference _transformRef;
};

}  // namespace GameLogic::Components
