// Plays any sound entry for the game scene's controllers.
#pragma once

#include "game/audio/sound_entry.h"
#include "game/core/controllers/a_controller.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class AudioController : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  void TryPlay(const Pelk::Audio::SoundEntry& soundEntry);
};

}  // namespace GameLogic::Controllers
