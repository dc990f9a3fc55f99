/*
 * Wraps the audio source of a pooled object and brings the object back to its pool, at once or
 * after a fade. Both kinds of stop end in Despawn, and the deactivation that follows kills the
 * fade's tween and raises the counter by which AudioObjectHandle recognises a finished play.
 */
#include "game/audio/audio_object.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"

namespace Pelk::Audio {

void AudioObject::Register(engine::TypeRegistry& types) {
  types.Add<AudioObject>("AudioObject", "Pelk.Audio").Base<Pooling::PoolableObject>();
}

engine::AudioSource& AudioObject::AudioSource() const {
  if (audioSource.IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "no AudioSource on its object"));
  return audioSource.Get();
}

void AudioObject::Stop() {
  AudioSource().Stop();
  Despawn();
}

void AudioObject::Stop(float time) { StartRoutine(Fade(time)); }

engine::Routine AudioObject::Fade(float time) {
  engine::AudioSource& source = AudioSource();
  // The tween is registered on this object, which is what lets the Kill in OnDisabled find it. It
  // starts from the current volume, so a sound playing at 0.4 fades from 0.4.
  World().Tweens().Float(Object(), source.Volume(), 0.0f, time, [&source](float volume) { source.SetVolume(volume); });
  co_await engine::WaitSeconds(time);
  Despawn();
}

void AudioObject::OnCreated() { audioSource = Object().GetComponent<engine::AudioSource>(); }

void AudioObject::OnDisabled() {
  // Deactivation does not stop tweens: a fade would go on writing the next sound's volume.
  World().Tweens().Kill(Object());
  // A handle taken when the count was 3 stops resolving once it becomes 4, even if the object is
  // already playing another sound.
  ++_returns;
}

}  // namespace Pelk::Audio
