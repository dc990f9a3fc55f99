/*
 * The component side of playback: it keeps the settings, refuses to play when disabled or without
 * a clip, and leaves voices to the world's AudioSystem. That system sets the playing state, which
 * the methods here only read.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void AudioSource::Register(TypeRegistry& types) {
  types.Add<AudioSource>("AudioSource", "Engine.Audio")
      .Field("clip", &AudioSource::clip_, "the sound file it plays, such as \"@sounds/jump.ogg\"")
      .Field("loop", &AudioSource::loop_, "plays the clip again from its start when it ends")
      .Field("volume", &AudioSource::volume_, "its own volume, 0 to 1", 0.0f, 1.0f)
      .Field("outputGroup", &AudioSource::outputGroup_,
             "the mixer group it plays into, such as \"@mixers/game:Music\"; none: heard at its own volume");
}

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == Clip()) return;
  // Stops before the swap, so the voice never outlasts the source's hold on the clip it plays.
  Stop();
  clip_ = clip;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // A stopped source needs no call, as Start reads the flag for the new voice.
  if (playing_) AudioSystem::Of(World()).SetLoop(*this);
}

// Nothing is sent to the voice here; the next audio tick picks the volume up through HeardVolume.
void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    World().Log().Warning("An audio source that is disabled or on an inactive object cannot play", Object().Name());
    return;
  }
  if (!Clip()) {
    World().Log().Warning("An audio source with no clip cannot play", Object().Name());
    return;
  }
  AudioSystem::Of(World()).Start(*this);
}

void AudioSource::Stop() {
  if (playing_) AudioSystem::Of(World()).Stop(*this);
}

float AudioSource::HeardVolume() const {
  const AudioMixerGroup* group = OutputGroup();
  return volume_ * (group ? group->HeardLevel() : 1.0f);
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
