// Plays a sound when a zone is entered, throttled.
#pragma once

#include "game/audio/sound_entry.h"
#include "game/track/commands/triggerable/throttled_sound_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class PlaySoundOnTrigger : public ThrottledSoundCommand {
 public:
  static void Register(engine::TypeRegistry& types);

 protected:
  void Play(Components::Triggerable& invoker) override;

 private:
  Pelk::Audio::SoundEntry _soundEntry;
};

}  // namespace GameLogic::Commands::Triggerable
