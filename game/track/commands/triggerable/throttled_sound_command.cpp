/*
 * Decides whether a zone sound may play: first by racer, then by the time since the last play.
 * When both checks pass, it stores the time and calls the derived class's Play.
 */
#include "game/track/commands/triggerable/throttled_sound_command.h"
#include "engine/time/time.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void ThrottledSoundCommand::Register(engine::TypeRegistry& types) {
  types.Add<ThrottledSoundCommand>("ThrottledSoundCommand", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_actualPlayerID", &ThrottledSoundCommand::_actualPlayerID, "the human player's racer id")
      .Field("_worksOnPlayer", &ThrottledSoundCommand::_worksOnPlayer, "play only for the human player's racer")
      .Field("_checkLastPlayTime", &ThrottledSoundCommand::_checkLastPlayTime,
             "skip plays within _sleepTime of the last one, across every zone using this asset")
      .Field("_sleepTime", &ThrottledSoundCommand::_sleepTime, "seconds of quiet after a play");
}

void ThrottledSoundCommand::Execute(Components::Triggerable& invoker) {
  // Comes before the time check, so racers that are filtered out do not use up the player's quiet
  // time.
  if (_worksOnPlayer && !IsActualPlayer(invoker, _actualPlayerID)) return;
  // With _sleepTime 0.5 and a last play at 10.0, entries at 10.3 and 10.5 are skipped and one at
  // 10.6 plays; a clock back at 3.0 plays too.
  const float now = static_cast<float>(invoker.World().Time().GameTime());
  // A clock at or before the stored time (a new run of the game) plays.
  if (_checkLastPlayTime && now - _lastPlayTime <= _sleepTime && now > _lastPlayTime) return;
  // Skipped entries do not get here, so they do not lengthen the quiet.
  _lastPlayTime = now;
  Play(invoker);
}

}  // namespace GameLogic::Commands::Triggerable
