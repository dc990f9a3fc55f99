// A designer's description of a sound, embedded in components and data assets: alternative
// clips, one picked at random per play, its volume and loop flag, and where it is heard (a
// mixer group of its own, else the audio manager's music or effects group).
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/handle.h"

namespace engine {
class Random;
class TypeRegistry;
class World;
}  // namespace engine

namespace Pelk::Audio {

class AudioObject;

class SoundEntry {
 public:
  static void Register(engine::TypeRegistry& types);

  // Plays a random clip in the background of the audio manager, for the clip's length; the
  // object playing, or nullptr when there is no clip.
  AudioObject* Play(engine::World& world) const;

  // A uniformly random element; nullptr for an empty collection or an element that is unset.
  static engine::AudioClip* RandomElement(engine::Random& random,
                                          const std::vector<engine::Handle<engine::AudioClip>>& collection);

  const std::vector<engine::Handle<engine::AudioClip>>& SoundClips() const { return soundClips; }
  float Volume() const { return volume; }
  // Kept for designers; playback does not apply it.
  float Pitch() const { return pitch; }
  engine::AudioMixerGroup* Mixer() const { return mixer.Lock(); }

  std::vector<engine::Handle<engine::AudioClip>> soundClips;
  float volume = 1.0f;
  bool isLoop = false;
  float pitch = 1.0f;
  engine::Handle<engine::AudioMixerGroup> mixer;
  bool isMusic = false;
};

}  // namespace Pelk::Audio
