// Plays a track sound from the zone's object, heard near the player only, throttled.
#pragma once

#include "game/audio/proximity_sound_entry.h"
#include "game/track/commands/triggerable/throttled_sound_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class PlayRangedSoundOnEnter : public ThrottledSoundCommand {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  void Play(Components::Triggerable& invoker) override;

 private:
  Audio::ProximitySoundEntry _soundEntry;
};

}  // namespace GameLogic::Commands::Triggerable
