/*
 * Describes the float constant and the variable handle side by side; UseReference, which picks one
 * at each read or write, comes from the AReference<> base.
 */
#include "game/core/variables/float_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void FloatReference::Register(engine::TypeRegistry& types) {
  types.Add<FloatReference>("FloatReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Constant", &FloatReference::Constant, "the holder's own value, used when UseReference is false")
      .Field("Variable", &FloatReference::Variable, "the shared variable, used when UseReference is true");
}

}  // namespace GameCore::Variables
