// Which racer this is and whether it may act (jump, fire the zones that check for racers).
// Both references belong to the one racer: its spawner writes the racer's index into PlayerID,
// and the session, spawner and round logic switch CanMove. Jumpable and MouseUpDownListener
// read this very CanMove reference.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/int_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class PlayerIdentity : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // The racer's index: spawn point, session player entry and per-racer tables.
  GameCore::Variables::IntReference& PlayerID() { return _playerID; }
  const GameCore::Variables::IntReference& PlayerID() const { return _playerID; }
  void SetPlayerID(const GameCore::Variables::IntReference& playerID) { _playerID = playerID; }
  GameCore::Variables::BoolReference& CanMove() { return _canMove; }
  const GameCore::Variables::BoolReference& CanMove() const { return _canMove; }
  void SetCanMove(const GameCore::Variables::BoolReference& canMove) { _canMove = canMove; }

 private:
  GameCore::Variables::IntReference _playerID;
  GameCore::Variables::BoolReference _canMove;
};

}  // namespace GameLogic::Components
