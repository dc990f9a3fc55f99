/*
 * Reports the entering racer to the round handler. The racer is known by the PlayerIdentity on its
 * collider's object, and the handler is reached through a reference asset.
 */
#include "game/track/commands/triggerable/register_player_complete_round.h"

#include "engine/content/type_builder.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void RegisterPlayerCompleteRound::Register(engine::TypeRegistry& types) {
  types.Add<RegisterPlayerCompleteRound>("RegisterPlayerCompleteRound", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_completeHandler", &RegisterPlayerCompleteRound::_completeHandler, "the door to the scene's round handler");
}

void RegisterPlayerCompleteRound::Execute(Components::Triggerable& invoker) {
  auto* identity = OnTarget<Components::PlayerIdentity>(invoker);
  // A collider without an identity is ignored before the asset is asked for. Nothing here
  // remembers earlier crossings, so each entry of a racer is reported again.
  if (identity) RequiredAssetField(_completeHandler, *this, "_completeHandler").RegisterPlayerCompletedLevel(*identity);
}

}  // namespace GameLogic::Commands::Triggerable
