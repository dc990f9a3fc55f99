// Plays one clip at a time into a mixer group: once (it stops by itself when the clip has
// played) or looping (it wraps until stopped). Disabling the source or deactivating its object
// stops it. What is heard is the volume times the levels of the output group and its parents;
// a source with no output group is heard at its own volume.
#pragma once

#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_output.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class TypeRegistry;

class AudioSource : public Component {
 public:
  static void Register(TypeRegistry& types);

  AudioClip* Clip() const { return clip_.Lock(); }
  // A new clip stops the one playing.
  void SetClip(AudioClip* clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // Kept within 0 to 1.
  void SetVolume(float volume);
  AudioMixerGroup* OutputGroup() const { return outputGroup_.Lock(); }
  void SetOutputGroup(AudioMixerGroup* group) { outputGroup_ = group; }

  // Plays the clip from its beginning, restarting it when it plays already. A disabled source
  // or one with no clip plays nothing and logs a warning.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip as of the last audio tick; 0 when stopped.
  double Time() const { return time_; }
  // The volume times the heard level of the output group.
  float HeardVolume() const;

  void OnDisabled() override;

 private:
  friend class AudioSystem;
  Handle<AudioClip> clip_;
  Handle<AudioMixerGroup> outputGroup_;
  bool loop_ = false;
  float volume_ = 1.0f;

  bool playing_ = false;
  double time_ = 0.0;
  AudioOutput::Voice voice_ = 0;
  size_t slot_ = 0;  // index in the audio system's list of playing sources
};

}  // namespace engine
