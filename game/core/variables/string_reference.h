// A designer field holding either its own string constant or a StringVariable.
#pragma once

#include <string>

#include "game/core/variables/a_reference.h"
#include "game/core/variables/string_variable.h"

namespace GameCore::Variables {

class StringReference : public AReference<StringVariable, std::string> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
