/*
 * Plays clips on audio objects spawned from one template. The static calls find the world's
 * current manager through a per-world slot, spawn an object, and all end in the Play overload that
 * takes a mixer group, which sets up the source and schedules the object's return. OnCreated fills
 * the slot and Start prepares the pool; disabling or destroying the manager lets that pool go.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/audio/audio_object.h"
#include "game/pooling/object_pool.h"

namespace Pelk::Audio {

void AudioManager::Register(engine::TypeRegistry& types) {
  types.Add<AudioManager>("AudioManager", "Pelk.Audio")
      .Field("audioObjectTemplate", &AudioManager::audioObjectTemplate,
             "the template every sound is spawned from; its root carries an AudioObject and an AudioSource")
      .Field("musicGroup", &AudioManager::musicGroup, "output group of music")
      .Field("soundsGroup", &AudioManager::soundsGroup, "output group of sound effects")
      .Field("initialPoolSize", &AudioManager::initialPoolSize,
             "idle sound objects made at the start, as many as play at once in a race; more are made when needed",
             0, 30);
}

// The slot holds a handle, not a pointer, so a destroyed manager reads as nullptr here.
AudioManager* AudioManager::instance(engine::World& world) { return world.PerWorld<InstanceSlot>().manager.Lock(); }

AudioManager& AudioManager::Manager(engine::World& world) {
  AudioManager* manager = instance(world);
  if (!manager) throw engine::MissingReferenceError("no AudioManager has been created to play sounds");
  return *manager;
}

AudioObject* AudioManager::PlayInBackground(engine::World& world, engine::AudioClip* clip, bool loop, float volume,
                                            float duration, bool isMusic) {
  // The group is resolved before the clip is checked, so without a manager this overload throws
  // even for a null clip; the mixer overload returns nullptr in that case.
  return PlayInBackground(world, clip, Manager(world).Group(isMusic), loop, volume, duration);
}

AudioObject* AudioManager::PlayInBackground(engine::World& world, engine::AudioClip* clip,
                                            engine::AudioMixerGroup* mixer, bool loop, float volume, float duration) {
  // Checked before spawning, so a missing clip takes no object out of the pool.
  if (!clip) return nullptr;
  AudioManager& manager = Manager(world);
  AudioObject& audioObject = manager.Spawn(manager.GetTransform().Position(), &manager.GetTransform());
  return Play(audioObject, mixer, *clip, loop, volume, duration);
}

AudioObject* AudioManager::PlayAtPosition(engine::World& world, engine::AudioClip* clip, const engine::Vec3& position,
                                          bool loop, float volume, float duration, bool isMusic) {
  if (!clip) return nullptr;
  AudioManager& manager = Manager(world);
  // Spawned without a parent and then placed, so the sound stays where it was put when the manager
  // moves.
  AudioObject& audioObject = manager.Spawn(engine::Vec3(0.0f), nullptr);
  audioObject.GetTransform().SetPosition(position);
  return Play(audioObject, manager.Group(isMusic), *clip, loop, volume, duration);
}

AudioObject* AudioManager::Play(AudioObject& audioObject, engine::AudioClip& clip, bool loop, float volume,
                                float duration, bool isMusic) {
  return Play(audioObject, Manager(audioObject.World()).Group(isMusic), clip, loop, volume, duration);
}

// The caller's object is used as it is: nothing is spawned, and the returned pointer is the one
// passed in.
AudioObject* AudioManager::Play(AudioObject& audioObject, engine::AudioMixerGroup* mixer, engine::AudioClip& clip,
                                bool loop, float volume, float duration) {
  // For a clip of 2.5 s, duration 0 gives a lifetime of 2.5 and duration 4 gives 4. A negative
  // duration counts as none.
  const float lifetime = duration > 0.0f ? duration : static_cast<float>(clip.Length());
  engine::AudioSource& source = audioObject.AudioSource();
  // Every setting is written on each play, because a pooled object still carries those of its
  // previous sound.
  source.SetClip(&clip);
  source.SetLoop(loop);
  source.SetVolume(volume);
  source.SetOutputGroup(mixer);
  source.Play();
  // A loop with duration 3 is returned after 3 s. A loop with duration 0 gets no timed return, so
  // whoever started it has to stop it or its object stays in use.
  if (duration > 0.0f || !loop) audioObject.Despawn(lifetime);
  return &audioObject;
}

AudioObject& AudioManager::Spawn(const engine::Vec3& position, engine::Transform* parent) {
  auto* audioObject = Pooling::PoolableObject::Spawn<AudioObject>(World(), audioObjectTemplate, position,
                                                                   engine::IdentityQuat(), parent);
  // A null result is reported as a template whose root lacks an AudioObject, naming the template's
  // path so the content can be corrected.
  if (!audioObject)
    throw engine::MissingReferenceError(
        engine::ComponentFault(*this, "the root of \"" + audioObjectTemplate.Path() + "\" carries no AudioObject"));
  return *audioObject;
}

void AudioManager::OnCreated() { World().PerWorld<InstanceSlot>().manager = *this; }

void AudioManager::Start() {
  // With 0 or less no pool is set up here.
  if (initialPoolSize <= 0) return;
  Pooling::ObjectPool& pool = Pooling::ObjectPool::Pool(World(), audioObjectTemplate);
  // The template is tied to the pool before the pool is filled, so later spawns of this template
  // can draw on the idle objects.
  Pooling::PoolableObject::SetObjectPool(World(), audioObjectTemplate, &pool);
  pool.SetCapacity(initialPoolSize);
}

void AudioManager::OnDisabled() { ReleasePool(); }

void AudioManager::OnDestroyed() { ReleasePool(); }

// Runs on disable and again on destroy. The first run clears the template's pool, so a second
// normally finds none and just clears the link again.
void AudioManager::ReleasePool() {
  if (audioObjectTemplate.IsMissing()) return;
  if (Pooling::ObjectPool* pool = Pooling::PoolableObject::ObjectPool(World(), audioObjectTemplate))
    pool->DestroyPool();
  Pooling::PoolableObject::SetObjectPool(World(), audioObjectTemplate, nullptr);
}

}  // namespace Pelk::Audio
