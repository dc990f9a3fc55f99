/*
 * Plays a shared sound asset on entry, unless the command is limited to the human player and
 * another racer came in. It keeps no throttle of its own.
 */
#include "game/track/commands/triggerable/play_sound_so.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void PlaySoundSO::Register(engine::TypeRegistry& types) {
  types.Add<PlaySoundSO>("PlaySoundSO", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_entry", &PlaySoundSO::_entry, "the sound asset")
      .Field("_worksOnActulaPlayer", &PlaySoundSO::_worksOnActulaPlayer, "only for the human player's racer")
      .Field("_actualPlayerID", &PlaySoundSO::_actualPlayerID, "the human player's racer id");
}

void PlaySoundSO::Execute(Components::Triggerable& invoker) {
  // With the limit on, a collider without a PlayerIdentity counts as another racer and stays
  // silent.
  if (_worksOnActulaPlayer && !IsActualPlayer(invoker, _actualPlayerID)) return;
  RequiredAssetField(_entry, *this, "_entry").Play();
}

}  // namespace GameLogic::Commands::Triggerable
