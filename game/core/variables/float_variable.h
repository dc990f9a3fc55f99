// A shared duration, distance, rate or time stamp.
#pragma once

#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class FloatVariable final : public AVariable<float> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
