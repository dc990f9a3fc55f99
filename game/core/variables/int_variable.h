// A shared count or index, such as the racers per session or the current level.
#pragma once

#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class IntVariable final : public AVariable<int> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
