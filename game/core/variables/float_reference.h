// A designer field holding either its own float constant or a FloatVariable.
#pragma once

#include "game/core/variables/a_reference.h"
#include "game/core/variables/float_variable.h"

namespace GameCore::Variables {

class FloatReference : public AReference<FloatVariable, float> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
