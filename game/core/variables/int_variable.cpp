/*
 * Describes the stored int alone: with _value 3, SetValue(5) changes what is read but not this
 * field.
 */
#include "game/core/variables/int_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void IntVariable::Register(engine::TypeRegistry& types) {
  types.Add<IntVariable>("IntVariable", "GameCore.Variables")
      .Field("_value", &IntVariable::_value, "the initial value; every load starts the live value from it");
}

}  // namespace GameCore::Variables
