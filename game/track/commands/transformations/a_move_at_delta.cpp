/*
 * Starts the move shared by the delta commands: a derived class picks the object through Moved,
 * and Execute tweens it from where it stands.
 */
#include "game/track/commands/transformations/a_move_at_delta.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Commands::Transformations {

void AMoveAtDelta::Register(engine::TypeRegistry& types) {
  types.Add<AMoveAtDelta>("AMoveAtDelta", "GameLogic.Commands.Transformations")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_deltaPosition", &AMoveAtDelta::_deltaPosition, "world offset")
      .Field("_time", &AMoveAtDelta::_time, "seconds of the move");
}

void AMoveAtDelta::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  engine::SceneObject* moved = Moved(baseObject);
  if (!moved) return;
  // The end is fixed from the current position: with an x offset of 2, a run at x 0 aims at 2, and
  // another at x 1 aims at 3.
  baseObject.World().Tweens().Move(*moved, moved->GetTransform().Position() + _deltaPosition, _time);
}

}  // namespace GameLogic::Commands::Transformations
