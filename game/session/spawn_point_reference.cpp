#include "game/session/spawn_point_reference.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Data {

void SpawnPointReference::Register(engine::TypeRegistry& types) {
  // A constant spawn point registry is made by code only, so designers set the variable.
  types.Add<SpawnPointReference>("SpawnPointReference", "GameLogic.Data")
      .Base<GameCore::Variables::AReference<>>()
      .Field("Variable", &SpawnPointReference::Variable,
             "the shared spawn point registry, used when UseReference is true");
}

}  // namespace GameLogic::Data
