/*
 * Registers the racer's index and its movement switch under the names content uses, which are
 * strings separate from the C++ members. The header's accessors expose these same two fields, so
 * code and content share them.
 */
#include "game/players/jumping/player_identity.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Components {

void PlayerIdentity::Register(engine::TypeRegistry& types) {
  types.Add<PlayerIdentity>("PlayerIdentity", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_playerID", &PlayerIdentity::_playerID, "the racer's index, written by its spawner; the racer's own value")
      .Field("_canMove", &PlayerIdentity::_canMove,
             "whether the racer may jump and fire racer zones; the racer's own value, false until a round starts");
}

}  // namespace GameLogic::Components
