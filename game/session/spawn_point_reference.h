// A designer field naming the racers' shared spawn points, or holding its own.
#pragma once

#include <memory>

#include "game/core/variables/a_reference.h"
#include "game/session/spawn_point_data.h"
#include "game/session/spawn_point_variable.h"

namespace GameLogic::Data {

class SpawnPointReference
    : public GameCore::Variables::AReference<SpawnPointVariable, std::shared_ptr<SpawnPointData>> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameLogic::Data
