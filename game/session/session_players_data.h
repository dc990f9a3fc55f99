// The session player table: the racers by id and the racer eliminated in each round. Empty
// slots are null: no racer of that id has registered, or no racer has left in that round.
#pragma once

#include <memory>
#include <vector>

#include "game/session/session_player_entry.h"

namespace GameLogic::Data {

class SessionPlayersData {
 public:
  using Entries = std::vector<std::shared_ptr<SessionPlayerEntry>>;

  Entries& SessionPlayers() { return _sessionPlayers; }
  void SetSessionPlayers(Entries entries) { _sessionPlayers = std::move(entries); }
  Entries& LostPlayers() { return _lostPlayers; }
  void SetLostPlayers(Entries entries) { _lostPlayers = std::move(entries); }

 private:
  Entries _sessionPlayers;
  Entries _lostPlayers;
};

}  // namespace GameLogic::Data
