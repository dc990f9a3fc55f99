/*
 * Grows the list on demand so that a racer id serves directly as its index.
 */
#include "game/session/spawn_point_data.h"

#include <stdexcept>
#include <string>

namespace GameLogic::Data {

void SpawnPointData::SetPoint(int pointId, const engine::Handle<engine::SceneObject>& point) {
  if (pointId < 0) throw std::out_of_range("SpawnPointData: spawn point id " + std::to_string(pointId) + " is negative");
  // Converted only after the sign check, as -1 would become a huge size. On an empty list, id 2
  // adds three entries.
  const auto id = static_cast<size_t>(pointId);
  while (_spawnPoints.size() <= id) _spawnPoints.push_back(point);
  _spawnPoints[id] = point;
}

}  // namespace GameLogic::Data
