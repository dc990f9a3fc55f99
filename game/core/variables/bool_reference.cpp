/*
 * Describes both possible sources of a bool reference and names AReference<> as its base, where
 * UseReference, the flag choosing between them, is described.
 */
#include "game/core/variables/bool_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void BoolReference::Register(engine::TypeRegistry& types) {
  types.Add<BoolReference>("BoolReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Constant", &BoolReference::Constant, "the holder's own value, used when UseReference is false")
      .Field("Variable", &BoolReference::Variable, "the shared variable, used when UseReference is true");
}

}  // namespace GameCore::Variables
