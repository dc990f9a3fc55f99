// An object that travels straight ahead along its base object's forward direction at its own
// speed, every frame while CanMove holds. A MovableObjectSpawner writes both values into each
// object it spawns.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/float_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Movable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Units per second of game time.
  GameCore::Variables::FloatReference& Speed() { return _speed; }
  void SetSpeed(const GameCore::Variables::FloatReference& speed) { _speed = speed; }
  GameCore::Variables::BoolReference& CanMove() { return _canMove; }
  void SetCanMove(const GameCore::Variables::BoolReference& canMove) { _canMove = canMove; }

  // Throws engine::MissingReferenceError when no base object drives this component.
  void Update() override;

 private:
  GameCore::Variables::FloatReference _speed;
  GameCore::Variables::BoolReference _canMove;
};

}  // namespace GameLogic::Components
