/*
 * Plays a sound entry in this controller's own world and drops the result, so a caller that needs
 * to stop the sound later must play the entry itself.
 */
#include "game/audio/audio_controller.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Controllers {

void AudioController::Register(engine::TypeRegistry& types) {
  types.Add<AudioController>("AudioController", "GameLogic.Controllers").Base<GameCore::Controllers::AController>();
}

void AudioController::TryPlay(const Pelk::Audio::SoundEntry& soundEntry) { soundEntry.Play(World()); }

}  // namespace GameLogic::Controllers
