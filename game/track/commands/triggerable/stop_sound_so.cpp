/*
 * Stops a shared sound asset, at once or with a fade, behind the same optional player check that
 * PlaySoundSO uses. It acts on the asset and not on a zone, so the zone that stops a sound need
 * not be the one that started it.
 */
#include "game/track/commands/triggerable/stop_sound_so.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void StopSoundSO::Register(engine::TypeRegistry& types) {
  types.Add<StopSoundSO>("StopSoundSO", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_entry", &StopSoundSO::_entry, "the sound asset")
      .Field("_doFade", &StopSoundSO::_doFade, "fade out instead of stopping at once")
      .Field("_fadeTime", &StopSoundSO::_fadeTime, "seconds of the fade")
      .Field("_worksOnActulaPlayer", &StopSoundSO::_worksOnActulaPlayer, "only for the human player's racer")
      .Field("_actualPlayerID", &StopSoundSO::_actualPlayerID, "the human player's racer id");
}

void StopSoundSO::Execute(Components::Triggerable& invoker) {
  // Racers that fail the check leave before the asset is looked up.
  if (_worksOnActulaPlayer && !IsActualPlayer(invoker, _actualPlayerID)) return;
  Data::SoundEntrySO& entry = RequiredAssetField(_entry, *this, "_entry");
  // The flag decides, not the time: with _doFade off, a _fadeTime of 2 has no effect.
  if (_doFade)
    entry.Stop(_fadeTime);
  else
    entry.Stop();
}

}  // namespace GameLogic::Commands::Triggerable
