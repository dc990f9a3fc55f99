/*
 * Replaces both tables of a session together, letting go of the entries they held.
 */
#include "game/session/session_players_data.h"

#include <stdexcept>
#include <string>

namespace GameLogic::Data {

void SessionPlayersData::ResetData(int maxPlayers) {
  if (maxPlayers < 1)
    throw std::invalid_argument("SessionPlayersData.ResetData: a session needs at least one racer, not " +
                                std::to_string(maxPlayers));
  _sessionPlayers = Entries(static_cast<size_t>(maxPlayers));
  // The last racer is never eliminated: 4 racers give 3 slots, 1 gives none.
  _lostPlayers = Entries(static_cast<size_t>(maxPlayers - 1));
}

}  // namespace GameLogic::Data
