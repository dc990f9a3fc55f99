// A shared flag, such as whether the player has lost or whether ads are enabled.
#pragma once

#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class BoolVariable final : public AVariable<bool> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
