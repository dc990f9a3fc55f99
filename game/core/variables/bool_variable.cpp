/*
 * Offers only the stored flag to designers; the live copy that game code reads and sets is left
 * undescribed.
 */
#include "game/core/variables/bool_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void BoolVariable::Register(engine::TypeRegistry& types) {
  types.Add<BoolVariable>("BoolVariable", "GameCore.Variables")
      .Field("_value", &BoolVariable::_value, "the initial value; every load starts the live value from it");
}

}  // namespace GameCore::Variables
