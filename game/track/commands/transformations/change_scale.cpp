/*
 * Starts a scale tween on the base object's own scene object, after an optional check that it is a
 * racer free to move. Without _checkCanMove the command works on objects that have no
 * PlayerIdentity.
 */
#include "game/track/commands/transformations/change_scale.h"
#include "engine/tweens/tweens.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"

namespace GameLogic::Commands::Transformations {

void ChangeScale::Register(engine::TypeRegistry& types) {
  types.Add<ChangeScale>("ChangeScale", "GameLogic.Commands.Transformations")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_targetScale", &ChangeScale::_targetScale, "local scale at the end")
      .Field("_duration", &ChangeScale::_duration, "seconds of the change")
      .Field("_checkCanMove", &ChangeScale::_checkCanMove, "only when the base object is a racer that may move");
}

void ChangeScale::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  if (_checkCanMove) {
    auto* identity = baseObject.Component<Components::PlayerIdentity>();
    // With the check switched on, a missing identity is a setup fault and throws, while a racer
    // that may not move is merely skipped below.
    if (!identity)
      throw engine::MissingReferenceError("command '" + Path() + "': '" + baseObject.Object().Name() +
                                          "' has no PlayerIdentity to check");
    if (!identity->CanMove().Value()) return;
  }
  // The target is a scale to reach, not a factor, so repeated runs do not add up.
  baseObject.World().Tweens().Scale(baseObject.Object(), _targetScale, _duration);
}

}  // namespace GameLogic::Commands::Transformations
