// A designer field holding either its own bool constant or a BoolVariable.
#pragma once

#include "game/core/variables/a_reference.h"
#include "game/core/variables/bool_variable.h"

namespace GameCore::Variables {

class BoolReference : public AReference<BoolVariable, bool> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
