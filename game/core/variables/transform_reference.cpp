/*
 * Describes the two sources of a transform reference, both ending in a scene object handle: one
 * kept in the holder, the other read through the shared variable.
 */
#include "game/core/variables/transform_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void TransformReference::Register(engine::TypeRegistry& types) {
  types.Add<TransformReference>("TransformReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Constant", &TransformReference::Constant, "the holder's own value, used when UseReference is false")
      .Field("Variable", &TransformReference::Variable, "the shared variable, used when UseReference is true");
}

}  // namespace GameCore::Variables
