/*
 * Keeps a handle to the audio object last started, so that a later command can stop it. Both Stop
 * forms clear the handle, so stopping twice does no harm.
 */
#include "game/audio/sound_entry_so.h"

#include "engine/content/type_builder.h"
#include "game/audio/audio_object.h"

namespace GameLogic::Data {

void SoundEntrySO::Register(engine::TypeRegistry& types) {
  types.Add<SoundEntrySO>("SoundEntrySO", "GameLogic.Data")
      .Field("_soundEntry", &SoundEntrySO::_soundEntry, "the sound")
      .Method("Play", &SoundEntrySO::Play)
      .Method("Stop", static_cast<void (SoundEntrySO::*)()>(&SoundEntrySO::Stop));
}

void SoundEntrySO::Play() {
  Stop();
  _current = _soundEntry.Play(World());
}

void SoundEntrySO::Stop() {
  if (Pelk::Audio::AudioObject* current = _current.Lock()) current->Stop();
  _current = nullptr;
}

void SoundEntrySO::Stop(float fadeTime) {
  if (Pelk::Audio::AudioObject* current = _current.Lock()) current->Stop(fadeTime);
  // The handle is dropped as the fade begins, so a Play during the fade does not cut the fading
  // sound off.
  _current = nullptr;
}

}  // namespace GameLogic::Data
