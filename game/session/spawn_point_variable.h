// The racers' spawn points, shared. The live object is the very one stored as the designer
// value, so changes made through either are seen through both for the rest of the run.
#pragma once

#include <memory>

#include "game/core/variables/a_variable.h"
#include "game/session/spawn_point_data.h"

namespace GameLogic::Data {

class SpawnPointVariable final : public GameCore::Variables::AVariable<std::shared_ptr<SpawnPointData>> {
 public:
  static void Register(engine::TypeRegistry& types);

  SpawnPointVariable();
};

}  // namespace GameLogic::Data
