// A shared text, such as the player's nickname.
#pragma once

#include <string>

#include "game/core/variables/a_variable.h"

namespace GameCore::Variables {

class StringVariable final : public AVariable<std::string> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameCore::Variables
