/*
 * Keeps one piece of session music playing, plus a second sound that accompanies the race music.
 * The Play methods pass their entry to PlayAudio, which stops the current music, starts the new
 * one and lets CheckKriki start or stop the extra sound. Both sounds are held by
 * AudioObjectHandle, so a play that has already ended is never stopped by mistake after its object
 * has gone to another sound.
 */
#include "game/audio/background_sound_controller.h"

#include "engine/content/type_builder.h"
#include "game/audio/audio_object.h"

namespace GameLogic::Controllers {

namespace {

// Seconds of fade-out for the outgoing music. The new music starts at once at its own volume, so
// the two overlap for this half second.
constexpr float kFade = 0.5f;

}  // namespace

void BackgroundSoundController::Register(engine::TypeRegistry& types) {
  types.Add<BackgroundSoundController>("BackgroundSoundController", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_lobbyMusic", &BackgroundSoundController::_lobbyMusic, "music while a session is being prepared")
      .Field("_raceMusic", &BackgroundSoundController::_raceMusic, "music during a round")
      .Field("_betweenRace", &BackgroundSoundController::_betweenRace, "music on the result screen between rounds")
      .Field("_counterMusic", &BackgroundSoundController::_counterMusic, "countdown music")
      .Field("_kriki", &BackgroundSoundController::_kriki, "a second sound that plays together with the race music")
      .Method("PlayStart", &BackgroundSoundController::PlayStart)
      .Method("PlayCounter", &BackgroundSoundController::PlayCounter)
      .Method("PlayRace", &BackgroundSoundController::PlayRace)
      .Method("PlayBetweenRace", &BackgroundSoundController::PlayBetweenRace)
      .Method("StopSound", &BackgroundSoundController::StopSound);
}

void BackgroundSoundController::PlayStart() { PlayAudio(_lobbyMusic, kFade); }

void BackgroundSoundController::PlayCounter() { PlayAudio(_counterMusic, kFade); }

void BackgroundSoundController::PlayRace() { PlayAudio(_raceMusic, kFade); }

void BackgroundSoundController::PlayBetweenRace() { PlayAudio(_betweenRace, kFade); }

void BackgroundSoundController::PlayAudio(const Pelk::Audio::SoundEntry& _entry, float fade) {
  // This must come before the new handle is stored, as the old music can't be reached through
  // _current afterwards. The fading object returns itself to its pool, and a StopSound during the
  // fade reaches only the new music.
  if (Pelk::Audio::AudioObject* current = _current.Lock()) current->Stop(fade);
  _current = _entry.Play(World());
  CheckKriki(_entry);
}

void BackgroundSoundController::PlayAudio(const Pelk::Audio::SoundEntry& _entry) {
  if (Pelk::Audio::AudioObject* current = _current.Lock()) current->Stop();
  _current = _entry.Play(World());
  CheckKriki(_entry);
}

void BackgroundSoundController::CheckKriki(const Pelk::Audio::SoundEntry& _entry) {
  // A second start of the race music would otherwise leave the first extra sound playing with
  // nothing left to stop it.
  if (Pelk::Audio::AudioObject* kriki = _krikiObj.Lock()) kriki->Stop();
  // The race music is recognised by address, not content: only the _raceMusic member itself starts
  // the extra sound, and a copy of it passed to PlayAudio would not.
  _krikiObj = &_entry == &_raceMusic ? _kriki.Play(World()) : nullptr;
}

void BackgroundSoundController::StopSound() {
  if (Pelk::Audio::AudioObject* current = _current.Lock()) current->Stop();
  // Stopping has already made the handle read as none; clearing it also drops the reference to the
  // pooled object.
  _current = nullptr;
  if (Pelk::Audio::AudioObject* kriki = _krikiObj.Lock()) kriki->Stop();
  _krikiObj = nullptr;
}

}  // namespace GameLogic::Controllers
