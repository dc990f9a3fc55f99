// Shakes the camera when a racer (or only the human player's racer) enters.
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/int_reference.h"
#include "game/players/followers/camera_shaker_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class DoCameraShake : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Handle<Data::CameraShakerReference> _cameraShaker;
  bool _checkOnActualPlayer = false;
  GameCore::Variables::IntReference _actualPlayerID;
};

}  // namespace GameLogic::Commands::Triggerable
