// A designer field holding either its own int constant or an IntVariable.
#pragma once

#include "game/core/variables/a_reference.h"
#include "game/core/variables/int_variable.h"

namespace GameCore::Variables {

class IntReference : public AReference<IntVariable, int> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
