#include "game/session/session_players_reference.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Data {

void SessionPlayersReference::Register(engine::TypeRegistry& types) {
  // A constant session player table is made by code only, so designers set the variable.
  types.Add<SessionPlayersReference>("SessionPlayersReference", "GameLogic.Data")
      .Base<GameCore::Variables::AReference<>>()
      .Field("Variable", &SessionPlayersReference::Variable,
             "the shared session player table, used when UseReference is true");
}

}  // namespace GameLogic::Data
