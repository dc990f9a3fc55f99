// A designer field naming the shared session player table, or holding one of its own.
#pragma once

#include <memory>

#include "game/core/variables/a_reference.h"
#include "game/session/session_players_data.h"
#include "game/session/session_players_variable.h"

namespace GameLogic::Data {

class SessionPlayersReference
    : public GameCore::Variables::AReference<SessionPlayersVariable, std::shared_ptr<SessionPlayersData>> {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace GameLogic::Data
