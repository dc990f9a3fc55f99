// The racers' spawn points, indexed by racer id. Each transform is held through its scene
// object, whose handle knows when the object is destroyed.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Data {

class SpawnPointData {
 public:
  using Points = std::vector<engine::Handle<engine::SceneObject>>;

  Points& SpawnPoints() { return _spawnPoints; }
  void SetSpawnPoints(Points points) { _spawnPoints = std::move(points); }

 private:
  Points _spawnPoints;
};

}  // namespace GameLogic::Data
