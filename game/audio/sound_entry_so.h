// A sound held in a data asset, so that one command can start it and another stop it. Being
// one shared asset, every user of it sees the same current sound; playing it again stops the
// sound before at once.
#pragma once

#include "engine/content/asset.h"
#include "game/audio/audio_object_handle.h"
#include "game/audio/sound_entry.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data {

class SoundEntrySO : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Stops the current sound, then plays the entry.
  void Play();
  // Stops the current sound at once.
  void Stop();
  // Fades the current sound out over `fadeTime` seconds.
  void Stop(float fadeTime);

  Pelk::Audio::SoundEntry _soundEntry;
  Pelk::Audio::AudioObjectHandle _current;
};

}  // namespace GameLogic::Data
