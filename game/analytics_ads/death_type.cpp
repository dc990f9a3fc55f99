/*
 * Maps the two ways of losing a racer to their names, for log text and for the type registry.
 */
#include "game/analytics_ads/death_type.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_registry.h"

namespace GameLogic::Services::Analytics {

std::string_view DeathTypeName(DeathType deathType) {
  switch (deathType) {
    case DeathType::obstacle:
      return "obstacle";
    case DeathType::playerLost:
      return "playerLost";
  }
  // Reached only by a number cast to the enum, such as 2, which gives "DeathType 2 has no name".
  throw std::invalid_argument("DeathType " + std::to_string(static_cast<int32_t>(deathType)) + " has no name");
}

void RegisterDeathType(engine::TypeRegistry& types) {
  types.Enum<DeathType>("DeathType", {{"obstacle", DeathType::obstacle}, {"playerLost", DeathType::playerLost}});
}

}  // namespace GameLogic::Services::Analytics
