/*
 * Describes the UseReference flag once, on an abstract base, so that the typed references register
 * only their own value fields.
 */
#include "game/core/variables/a_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void AReference<>::Register(engine::TypeRegistry& types) {
  types.Add<AReference<>>("AReference", "GameCore.Variables")
      .Abstract()
      .Field("UseReference", &AReference<>::UseReference, "true: use the variable asset; false: the constant");
}

}  // namespace GameCore::Variables
