/*
 * Describes the two sources of a string reference; the constant starts as an empty string, and the
 * AReference<> base describes the flag that selects the source.
 */
#include "game/core/variables/string_reference.h"

#include "engine/content/type_builder.h"

namespace GameCore::Variables {

void StringReference::Register(engine::TypeRegistry& types) {
  types.Add<StringReference>("StringReference", "GameCore.Variables")
      .Base<AReference<>>()
      .Field("Constant", &StringReference::Constant, "the holder's own value, used when UseReference is false")
      .Field("Variable", &StringReference::Variable, "the shared variable, used when UseReference is true");
}

}  // namespace GameCore::Variables
