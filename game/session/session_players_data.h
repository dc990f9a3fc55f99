// The session player table: the racers by id and the racer eliminated in each round. Empty
// slots are null: no racer of that id has registered, or no racer has left in that round.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/session/session_player_entry.h"

namespace GameLogic::Data {

class SessionPlayersData {
 public:
  using Entries = std::vector<std::shared_ptr<SessionPlayerEntry>>;

  // A fresh table for a session of `maxPlayers` racers: that many empty racer slots and one
  // empty slot fewer for the racers eliminated round by round. Throws std::invalid_argument
  // for fewer than one racer.
  void ResetData(int maxPlayers);

  Entries& SessionPlayers() { return _sessionPlayers; }
  const Entries& SessionPlayers() const { return _sessionPlayers; }
  void SetSessionPlayers(Entries entries) { _sessionPlayers = std::move(entries); }
  Entries& LostPlayers() { return _lostPlayers; }
  const Entries& LostPlayers() const { return _lostPlayers; }
  void SetLostPlayers(Entries entries) { _lostPlayers = std::move(entries); }

 private:
  Entries _sessionPlayers;
  Entries _lostPlayers;
};

}  // namespace GameLogic::Data
