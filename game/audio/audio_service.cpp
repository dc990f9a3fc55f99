/*
 * Writes two decibel levels, effects and music, into the master mixer. Init schedules the first
 * write one frame later through a routine on the services container; after that, UpdateMixer picks
 * each level from its switch and RemoveSound forces both to their minimum. Both go through
 * SetLevel, which reports a parameter the mixer doesn't know.
 */
#include "game/audio/audio_service.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/services/services_container.h"

namespace GameLogic::Services {

void AudioService::Register(engine::TypeRegistry& types) {
  types.Add<AudioService>("AudioService", "GameLogic.Services")
      .Base<GameCore::Services::AService>()
      .Field("_music", &AudioService::_music, "the music switch (the shared musicEnabled flag)")
      .Field("_sound", &AudioService::_sound, "the sound switch (the shared soundEnabled flag)")
      .Field("_musicParameter", &AudioService::_musicParameter, "the master mixer's parameter of the music level")
      .Field("_soundParameter", &AudioService::_soundParameter, "the master mixer's parameter of the effects level")
      .Field("_masterMixer", &AudioService::_masterMixer, "the master mixer")
      .Field("_minMusic", &AudioService::_minMusic, "music level in dB when music is off or the game is paused", -144.0f, 24.0f)
      .Field("_maxMusic", &AudioService::_maxMusic, "music level in dB when music is on", -144.0f, 24.0f)
      .Field("_minSound", &AudioService::_minSound, "effects level in dB when sound is off or the game is paused", -144.0f, 24.0f)
      .Field("_maxSound", &AudioService::_maxSound, "effects level in dB when sound is on", -144.0f, 24.0f)
      .Method("UpdateMixer", &AudioService::UpdateMixer)
      .Method("RemoveSound", &AudioService::RemoveSound);
}

void AudioService::Init() {
  // An asset cannot host a routine; the container lives for the whole run.
  GameCore::Services::ServicesContainer* container = GameCore::Services::ServicesContainer::Instance(World());
  // Without a container the first update could never run and the mixer would keep whatever levels
  // it had, so this fails loudly instead.
  if (!container)
    throw engine::MissingReferenceError("AudioService " + Path() + ": no services container to host the mixer update");
  container->StartRoutine(UpdateMixerAfterFrame());
  World().Log().Info("Initialized", Path());
}

engine::Routine AudioService::UpdateMixerAfterFrame() {
  // The switches are read only after this wait, so values loaded during the start-up frame are the
  // ones applied.
  co_await engine::WaitFrame();
  UpdateMixer();
}

void AudioService::UpdateMixer() {
  // With the default levels, sound on and music off gives effects at 0 dB and music at -80 dB. The
  // two switches are independent.
  SetLevel(_soundParameter, _sound.Value() ? _maxSound : _minSound);
  SetLevel(_musicParameter, _music.Value() ? _maxMusic : _minMusic);
}

// The switches themselves are left alone, which is why a later UpdateMixer can restore the
// player's choice.
void AudioService::RemoveSound() {
  SetLevel(_soundParameter, _minSound);
  SetLevel(_musicParameter, _minMusic);
}

void AudioService::SetLevel(const std::string& parameter, float decibels) {
  engine::AudioMixer& mixer = _masterMixer.Get();
  // An unknown parameter is logged rather than thrown, so a wrong name for the effects level still
  // lets the music level be set.
  if (!mixer.SetFloat(parameter, decibels))
    World().Log().Error("AudioService " + Path() + ": the mixer \"" + mixer.Path() + "\" has no parameter \"" +
                            parameter + "\"",
                        Path());
}

}  // namespace GameLogic::Services
