/*
 * Describes the stored float alone, so a value set during play is not part of the asset's
 * registered data.
 */
#include "game/core/variables/float_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void FloatVariable::Register(engine::TypeRegistry& types) {
  types.Add<FloatVariable>("FloatVariable", "GameCore.Variables")
      .Field("_value", &FloatVariable::_value, "the initial value; every load starts the live value from it");
}

}  // namespace GameCore::Variables
