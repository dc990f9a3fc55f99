// The scene's one sound manager: plays clips on pooled audio objects spawned from one
// template, into the music or effects group unless a sound names its own. The play operations
// are class-wide (per world) and use the manager created last; with none, they throw
// MissingReferenceError. A sound that neither loops nor has a duration returns its object after
// the clip's length; a timed one after its duration; a looping one without a duration plays
// until stopped.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/content/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace Pelk::Audio {

class AudioObject;

class AudioManager : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The manager of `world` (the one created last), or nullptr when none is alive.
  static AudioManager* instance(engine::World& world);

  engine::AudioMixerGroup* MusicGroup() const { return musicGroup.Lock(); }
  engine::AudioMixerGroup* SoundsGroup() const { return soundsGroup.Lock(); }

  // Each returns the object that plays, or nullptr when `clip` is missing. A `duration` above 0
  // is the sound's lifetime; otherwise the clip's length is, unless the sound loops.

  // Into the music group when `isMusic`, else the effects group.
  static AudioObject* PlayInBackground(engine::World& world, engine::AudioClip* clip, bool loop, float volume,
                                       float duration, bool isMusic);
  // On an object at the manager's position, as its child.
  static AudioObject* PlayInBackground(engine::World& world, engine::AudioClip* clip, engine::AudioMixerGroup* mixer,
                                       bool loop, float volume, float duration);
  // On an object with no parent of its own, placed at the world `position`.
  static AudioObject* PlayAtPosition(engine::World& world, engine::AudioClip* clip, const engine::Vec3& position,
                                     bool loop, float volume, float duration, bool isMusic);
  static AudioObject* Play(AudioObject& audioObject, engine::AudioClip& clip, bool loop, float volume, float duration,
                           bool isMusic);
  // Sets the source's clip, loop flag, volume and group, starts it and schedules the return.
  static AudioObject* Play(AudioObject& audioObject, engine::AudioMixerGroup* mixer, engine::AudioClip& clip, bool loop,
                           float volume, float duration);

  void OnCreated() override;
  // Fills the pool to initialPoolSize idle objects.
  void Start() override;
  // Disabled or destroyed, the manager lets go of its template's pool: the pool drops its lists
  // and the template forgets it.
  void OnDisabled() override;
  void OnDestroyed() override;

  engine::TemplateRef audioObjectTemplate;
  engine::Handle<engine::AudioMixerGroup> musicGroup;
  engine::Handle<engine::AudioMixerGroup> soundsGroup;
  // Idle objects made at the start, so that the sounds of a race find one ready: an object
  // made mid-race costs the heap. More are made when more sounds play at once.
  int initialPoolSize = 0;

 private:
  struct InstanceSlot {
    engine::Handle<AudioManager> manager;
  };

  // The instance; throws MissingReferenceError when there is none.
  static AudioManager& Manager(engine::World& world);
  engine::AudioMixerGroup* Group(bool isMusic) const { return isMusic ? MusicGroup() : SoundsGroup(); }
  AudioObject& Spawn(const engine::Vec3& position, engine::Transform* parent);
  void ReleasePool();
};

}  // namespace Pelk::Audio
