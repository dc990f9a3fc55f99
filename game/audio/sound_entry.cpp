/*
 * Turns a sound description into a call on the audio manager: a clip is drawn from the
 * alternatives, then sent to the entry's own mixer group or, without one, to the group that
 * isMusic selects.
 */
#include "game/audio/sound_entry.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/audio/audio_manager.h"

namespace Pelk::Audio {

void SoundEntry::Register(engine::TypeRegistry& types) {
  types.Add<SoundEntry>("SoundEntry", "Pelk.Audio")
      .Field("soundClips", &SoundEntry::soundClips, "alternative clips; one is picked at random per play")
      .Field("volume", &SoundEntry::volume, "source volume, 0 to 1", 0.0f, 1.0f)
      .Field("isLoop", &SoundEntry::isLoop, "the clip loops until the sound is stopped")
      .Field("pitch", &SoundEntry::pitch, "kept for designers; playback does not apply it")
      .Field("mixer", &SoundEntry::mixer, "output group; none: the music or effects group, by isMusic")
      .Field("isMusic", &SoundEntry::isMusic, "without a mixer group: the music group (else the effects group)");
}

AudioObject* SoundEntry::Play(engine::World& world) const {
  // The clip may be null here; it is passed on as it is, and the manager's result goes straight
  // back to the caller.
  engine::AudioClip* clip = RandomElement(world.Random(), soundClips);
  // A duration of -1: the clip's length is the lifetime.
  if (engine::AudioMixerGroup* group = Mixer())
    return AudioManager::PlayInBackground(world, clip, group, isLoop, volume, -1.0f);
  return AudioManager::PlayInBackground(world, clip, isLoop, volume, -1.0f, isMusic);
}

engine::AudioClip* SoundEntry::RandomElement(engine::Random& random,
                                             const std::vector<engine::Handle<engine::AudioClip>>& collection) {
  // Must come before the draw, as an empty list has no valid index.
  if (collection.empty()) return nullptr;
  // The size is the exclusive upper bound: three clips give index 0, 1 or 2. An unset handle locks
  // to nullptr.
  return collection[static_cast<size_t>(random.Range(0, static_cast<int>(collection.size())))].Lock();
}

}  // namespace Pelk::Audio
