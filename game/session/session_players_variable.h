// The session player table, shared. The live table is the very object stored as the designer
// value, so changes made through either are seen through both for the rest of the run.
#pragma once

#include <memory>

#include "game/core/variables/a_variable.h"
#include "game/session/session_players_data.h"

namespace GameLogic::Data {

class SessionPlayersVariable final : public GameCore::Variables::AVariable<std::shared_ptr<SessionPlayersData>> {
 public:
  static void Register(engine::TypeRegistry& types);

  SessionPlayersVariable();
};

}  // namespace GameLogic::Data
