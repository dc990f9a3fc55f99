// Fills an obstacle slot of a chunk once, when its base object initialises (when the chunk is
// laid): one of _entries by the game's weighted choice, put at the entry's spawn point with
// the template's own local rotation and scale.
#pragma once

#include <vector>

#include "game/core/base_objects/base_component.h"
#include "game/track/spawners/obstacle_spawner_entry.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ObstacleSpawner : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throws engine::MissingReferenceError when _entries is empty.
  const ObstacleSpawnerEntry& GetRandomObstacle() const;
  // An instance of the entry's obstacle as a child of its spawn point, at the spawn point's
  // origin. Throws engine::MissingReferenceError when either is not set.
  void SpawnObject(const ObstacleSpawnerEntry& entry);

  void Init() override;

 private:
  std::vector<ObstacleSpawnerEntry> _entries;
};

}  // namespace GameLogic::Components
