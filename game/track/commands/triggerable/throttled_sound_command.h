// The throttle shared by the zone sound commands: optionally only for the human player's
// racer, and optionally not again within _sleepTime seconds of the last play. The last play
// time lives in the asset, so every zone using one asset shares one throttle.
#pragma once

#include "game/core/variables/int_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class ThrottledSoundCommand : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  // Runs the checks; when they pass, notes the time and plays.
  void Execute(Components::Triggerable& invoker) final;

 protected:
  virtual void Play(Components::Triggerable& invoker) = 0;

 private:
  GameCore::Variables::IntReference _actualPlayerID;
  bool _worksOnPlayer = false;
  bool _checkLastPlayTime = true;
  float _sleepTime = 0.5f;
  float _lastPlayTime = 0.0f;
};

}  // namespace GameLogic::Commands::Triggerable
