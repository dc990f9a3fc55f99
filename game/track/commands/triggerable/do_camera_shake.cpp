/*
 * Shakes the camera through the shaker reference once the zone's target has passed two filters: it
 * must be a racer and, if _checkOnActualPlayer is set, the one with _actualPlayerID.
 */
#include "game/track/commands/triggerable/do_camera_shake.h"

#include "engine/content/type_builder.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void DoCameraShake::Register(engine::TypeRegistry& types) {
  types.Add<DoCameraShake>("DoCameraShake", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_cameraShaker", &DoCameraShake::_cameraShaker, "the door to the scene's camera shaker")
      .Field("_checkOnActualPlayer", &DoCameraShake::_checkOnActualPlayer, "shake only for the human player's racer")
      .Field("_actualPlayerID", &DoCameraShake::_actualPlayerID, "the human player's racer id");
}

void DoCameraShake::Execute(Components::Triggerable& invoker) {
  if (!OnTarget<Components::PlayerIdentity>(invoker)) return;
  // The ID matters only when the check is on; otherwise each racer that enters causes a shake,
  // computer-driven ones included.
  if (_checkOnActualPlayer && !IsActualPlayer(invoker, _actualPlayerID)) return;
  RequiredAssetField(_cameraShaker, *this, "_cameraShaker").DoShake();
}

}  // namespace GameLogic::Commands::Triggerable
