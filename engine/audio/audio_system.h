// The audio of one world: the voices of its playing sources on the installed output. Ticked
// once per frame with the real time step, so sounds go on at time scale 0 (pausing silences
// them through the mixer, not the clock). With no output installed nothing plays: Play leaves
// a source stopped, as with audio turned off; so does a clip the output finds corrupt, with an
// error in the log naming its file.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem {
 public:
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system of `world`.
  static AudioSystem& Of(World& world);

  // Installs the output sounds are played on (not owned; it outlives the system's use of it).
  // Sources playing on the previous output stop.
  void SetOutput(AudioOutput* output);
  AudioOutput* Output() const { return output_; }

  // Advances the output by `realDelta`, stops the sources whose clip has ended and hands every
  // voice its heard volume.
  void Tick(float realDelta);

  int PlayingCount() const { return static_cast<int>(playing_.size()); }

 private:
  friend class AudioSource;
  void Start(AudioSource& source);
  void Stop(AudioSource& source);
  void SetLoop(AudioSource& source);
  void Release(size_t slot);

  AudioOutput* output_ = nullptr;
  std::vector<AudioSource*> playing_;
};

}  // namespace engine
