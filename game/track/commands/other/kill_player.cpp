/*
 * Passes a racer to the knock-out controller behind _killer, together with the release time. A
 * base object that is no racer, or a racer that may not move, is passed over silently.
 */
#include "game/track/commands/other/kill_player.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/commands/required_asset_field.h"

namespace GameLogic::Commands::Other {

void KillPlayer::Register(engine::TypeRegistry& types) {
  types.Add<KillPlayer>("KillPlayer", "GameLogic.Commands.Other")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_killer", &KillPlayer::_killer, "the door to the scene's knock-out controller")
      .Field("_releaseTime", &KillPlayer::_releaseTime, "seconds until the racer is back on its spawn point");
}

void KillPlayer::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  auto* identity = baseObject.Component<Components::PlayerIdentity>();
  if (!identity || !identity->CanMove().Value()) return;
  // Resolved after the checks above, so an unset _killer throws only once a racer that may move
  // arrives.
  RequiredAssetField(_killer, *this, "_killer").KillObject(*identity, _releaseTime);
}

}  // namespace GameLogic::Commands::Other
