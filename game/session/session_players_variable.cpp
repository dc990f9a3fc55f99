#include "game/session/session_players_variable.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Data {

void SessionPlayersVariable::Register(engine::TypeRegistry& types) {
  // Its contents are written at run time only; nothing of them is stored with the asset.
  types.Add<SessionPlayersVariable>("SessionPlayersVariable", "GameLogic.Data");
}

SessionPlayersVariable::SessionPlayersVariable() {
  _value = std::make_shared<SessionPlayersData>();
  SetValue(_value);
}

}  // namespace GameLogic::Data
