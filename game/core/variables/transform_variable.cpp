#include "game/core/variables/transform_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void TransformVariable::Register(engine::TypeRegistry& types) {
  // A data asset cannot name a scene object, so there is no designer value: the live value
  // is set at run time.
  types.Add<TransformVariable>("TransformVariable", "GameCore.Variables");
}

}  // namespace GameCore::Variables
