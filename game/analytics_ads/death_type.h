// How the human player's racer was lost: knocked out by an obstacle, or eliminated at the end
// of a round. Analytics sends it as its integer value and logs it by name.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services::Analytics {

enum class DeathType : int32_t { obstacle = 0, playerLost = 1 };

// The value's own name: "obstacle" or "playerLost".
std::string_view DeathTypeName(DeathType deathType);

void RegisterDeathType(engine::TypeRegistry& types);

}  // namespace GameLogic::Services::Analytics
