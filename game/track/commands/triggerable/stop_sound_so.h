// Stops a shared sound asset, at once or fading out.
#pragma once

#include "engine/core/handle.h"
#include "game/audio/sound_entry_so.h"
#include "game/core/variables/int_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class StopSoundSO : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  // Has to be the same asset the play command uses, or the stop does not reach that sound.
  engine::Handle<Data::SoundEntrySO> _entry;
  bool _doFade = false;
  // Read only while _doFade is on.
  float _fadeTime = 0.0f;
  bool _worksOnActulaPlayer = false;
  // Compared with the racer's PlayerID only while _worksOnActulaPlayer is on.
  GameCore::Variables::IntReference _actualPlayerID;
};

}  // namespace GameLogic::Commands::Triggerable
