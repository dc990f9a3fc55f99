// Plays a shared sound asset, for any racer or only the human player's.
#pragma once

#include "engine/core/handle.h"
#include "game/audio/sound_entry_so.h"
#include "game/core/variables/int_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class PlaySoundSO : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Handle<Data::SoundEntrySO> _entry;
  bool _worksOnActulaPlayer = false;
  GameCore::Variables::IntReference _actualPlayerID;
};

}  // namespace GameLogic::Commands::Triggerable
