/*
 * Exposes one variant's template, spawn point and weight to content under their field names.
 */
#include "game/track/spawners/obstacle_spawner_entry.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Components {

void ObstacleSpawnerEntry::Register(engine::TypeRegistry& types) {
  // Weights 1 and 3 mean chances of a quarter and three quarters. If all stay at the default 0,
  // the sum is 0 and the first entry is taken.
  types.Add<ObstacleSpawnerEntry>("ObstacleSpawnerEntry", "GameLogic.Components")
      .Field("_obstacle", &ObstacleSpawnerEntry::_obstacle, "the obstacle template of this variant")
      .Field("_spawnPoint", &ObstacleSpawnerEntry::_spawnPoint, "the slot the obstacle is put into, at its origin")
      .Field("_probability", &ObstacleSpawnerEntry::_probability,
             "weight relative to the other variants (they need not sum to 1)", 0.0f, 1.0e6f);
}

}  // namespace GameLogic::Components
