// A pooled object carrying one audio source: the sound manager sets its clip, loop flag,
// volume and group and plays it; the object goes back to its pool when the sound is over or
// stopped. Fades and the source's tweens end when it goes back, so a fade never reaches the
// next sound the object is handed to.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/pooling/poolable_object.h"

namespace engine {
class TypeRegistry;
}

namespace Pelk::Audio {

class AudioObject : public Pooling::PoolableObject {
 public:
  static void Register(engine::TypeRegistry& types);

  // The audio source on the same object; throws MissingReferenceError when it has none.
  engine::AudioSource& AudioSource() const;

  // Stops the sound and goes back to the pool at once, cancelling a pending timed return.
  void Stop();
  // Fades the volume to 0 over `time` seconds of game time, then goes back to the pool.
  void Stop(float time);

  // How often the object has been deactivated (gone back to its pool, mostly): a hold on one
  // play compares it to tell that play from a later one (AudioObjectHandle).
  int Returns() const { return _returns; }

  void OnCreated() override;
  void OnDisabled() override;

 private:
  engine::Routine Fade(float time);

  engine::Handle<engine::AudioSource> audioSource;
  int _returns = 0;
};

}  // namespace Pelk::Audio
