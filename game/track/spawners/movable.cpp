/*
 * Shifts the base object forward each frame by speed times frame time, so the distance per second
 * does not depend on the frame rate.
 */
#include "game/track/spawners/movable.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void Movable::Register(engine::TypeRegistry& types) {
  types.Add<Movable>("Movable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_speed", &Movable::_speed, "units per second along the base object's forward direction")
      .Field("_canMove", &Movable::_canMove, "moves only while true");
}

void Movable::Update() {
  // Checked first, so a halted component does not need a base object.
  if (!_canMove.Value()) return;
  engine::Transform& moved = RequiredField(Container(), *this, "its base object").GetTransform();
  // At speed 3 and a frame of 0.02 seconds it moves 0.06 units.
  moved.SetPosition(moved.Position() + moved.Forward() * (_speed.Value() * World().Time().DeltaTime()));
}

}  // namespace GameLogic::Components
