/*
 * Describes the stored string alone; the live copy is a separate string, so changing it leaves
 * this field untouched.
 */
#include "game/core/variables/string_variable.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void StringVariable::Register(engine::TypeRegistry& types) {
  types.Add<StringVariable>("StringVariable", "GameCore.Variables")
      .Field("_value", &StringVariable::_value, "the initial value; every load starts the live value from it");
}

}  // namespace GameCore::Variables
