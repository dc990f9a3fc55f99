// The racers' spawn points, indexed by racer id. Each transform is held through its scene
// object, whose handle knows when the object is destroyed. Entries are only replaced by id,
// never removed, so after a scene reload the new spawn points overwrite the old ones.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Data {

class SpawnPointData {
 public:
  using Points = std::vector<engine::Handle<engine::SceneObject>>;

  // Makes `point` the spawn point of racer `pointId`. A list too short for the id is first
  // filled up to it with `point` itself, so a gap never holds an empty entry. A negative id
  // throws std::out_of_range.
  void SetPoint(int pointId, const engine::Handle<engine::SceneObject>& point);

  Points& SpawnPoints() { return _spawnPoints; }
  const Points& SpawnPoints() const { return _spawnPoints; }
  void SetSpawnPoints(Points points) { _spawnPoints = std::move(points); }

 private:
  Points _spawnPoints;
};

}  // namespace GameLogic::Data
