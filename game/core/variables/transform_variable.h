// A shared scene transform, such as the camera point. It is held through its scene object,
// whose handle knows when the object is destroyed.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class TransformVariable final : public AVariable<engine::Handle<engine::SceneObject>> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
