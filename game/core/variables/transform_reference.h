// A designer field holding either its own transform constant or a TransformVariable.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/variables/a_reference.h"
#include "game/core/variables/transform_variable.h"

namespace GameCore::Variables {

class TransformReference : public AReference<TransformVariable, engine::Handle<engine::SceneObject>> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
