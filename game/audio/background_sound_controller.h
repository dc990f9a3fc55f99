// The music of a session: lobby music while it is prepared, the countdown's music, race music
// with its extra loop during a round, and the between-rounds music on the result screen. Each
// change fades the music before it out; the extra race sound stops at once when anything but
// the race music follows.
#pragma once

#include "game/audio/audio_object_handle.h"
#include "game/audio/sound_entry.h"
#include "game/core/controllers/a_controller.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class BackgroundSoundController : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  // PlayAudio of the lobby, countdown, race or between-rounds entry, fading the music before.
  void PlayStart();
  void PlayCounter();
  void PlayRace();
  void PlayBetweenRace();

  // Replaces the music, fading the old out over `fade` seconds.
  void PlayAudio(const Pelk::Audio::SoundEntry& _entry, float fade);
  // Replaces the music, stopping the old at once.
  void PlayAudio(const Pelk::Audio::SoundEntry& _entry);
  // Starts the extra race sound with the race music entry; stops it with any other.
  void CheckKriki(const Pelk::Audio::SoundEntry& _entry);
  // Stops the music and the extra race sound at once.
  void StopSound();

  Pelk::Audio::SoundEntry _lobbyMusic;
  Pelk::Audio::SoundEntry _raceMusic;
  Pelk::Audio::SoundEntry _betweenRace;
  Pelk::Audio::SoundEntry _counterMusic;
  Pelk::Audio::SoundEntry _kriki;

  Pelk::Audio::AudioObjectHandle _current;
  Pelk::Audio::AudioObjectHandle _krikiObj;
};

}  // namespace GameLogic::Controllers
