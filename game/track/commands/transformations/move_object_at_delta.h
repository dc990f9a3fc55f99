// Moves the base object by a world offset.
#pragma once

#include "game/track/commands/transformations/a_move_at_delta.h"

namespace GameLogic::Commands::Transformations {

class MoveObjectAtDelta : public AMoveAtDelta {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  engine::SceneObject* Moved(GameCore::BaseObjects::BaseObject& baseObject) const override;
};

}  // namespace GameLogic::Commands::Transformations
