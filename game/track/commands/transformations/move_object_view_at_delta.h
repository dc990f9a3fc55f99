// Moves the base object's look (its view parent) by a world offset; a base object without a
// view is left alone.
#pragma once

#include "game/track/commands/transformations/a_move_at_delta.h"

namespace GameLogic::Commands::Transformations {

class MoveObjectViewAtDelta : public AMoveAtDelta {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  engine::SceneObject* Moved(GameCore::BaseObjects::BaseObject& baseObject) const override;
};

}  // namespace GameLogic::Commands::Transformations
