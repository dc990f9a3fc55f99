#include "game/session/spawn_point_variable.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Data {

void SpawnPointVariable::Register(engine::TypeRegistry& types) {
  // Its contents are written at run time only; nothing of them is stored with the asset.
  types.Add<SpawnPointVariable>("SpawnPointVariable", "GameLogic.Data");
}

SpawnPointVariable::SpawnPointVariable() {
  _value = std::make_shared<SpawnPointData>();
  SetValue(_value);
}

}  // namespace GameLogic::Data
