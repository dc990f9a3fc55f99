/*
 * Describes the two sources of an int reference. With Constant 3 and a variable holding 5, it
 * yields 3 or 5 according to UseReference in the base.
 */
#include "game/core/variables/int_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void IntReference::Register(engine::TypeRegistry& types) {
  types.Add<IntReference>("IntReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Constant", &IntReference::Constant, "the holder's own value, used when UseReference is false")
      .Field("Variable", &IntReference::Variable, "the shared variable, used when UseReference is true");
}

}  // namespace GameCore::Variables
