// The master mixer's music and effects levels: from the music and sound switches one frame
// after the services start (when the player's switches have been loaded), silenced whenever
// the game pauses, and set from the switches again when it continues or a switch flips.
#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/services/a_service.h"
#include "game/core/variables/bool_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services {

class AudioService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  // Schedules UpdateMixer for the next frame, on the services container.
  void Init() override;
  // The effects level, then the music level, from the switches.
  void UpdateMixer();
  // Both levels to their minimum, whatever the switches say, until the next UpdateMixer.
  void RemoveSound();

  GameCore::Variables::BoolReference _music;
  GameCore::Variables::BoolReference _sound;
  std::string _musicParameter;
  std::string _soundParameter;
  engine::Handle<engine::AudioMixer> _masterMixer;
  float _minMusic = -80.0f;
  float _maxMusic = -10.0f;
  float _minSound = -80.0f;
  float _maxSound = 0.0f;

 private:
  engine::Routine UpdateMixerAfterFrame();
  void SetLevel(const std::string& parameter, float decibels);
};

}  // namespace GameLogic::Services
