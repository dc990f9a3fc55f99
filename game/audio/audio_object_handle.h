// A hold on one play of an audio object, for holders of "the sound now playing". It reads as
// none once that play is over: the object was destroyed, or went back to its pool, where it
// may be handed to another sound that a stop through this hold must not reach.
#pragma once

#include "engine/core/handle.h"
#include "game/audio/audio_object.h"

namespace Pelk::Audio {

class AudioObjectHandle {
 public:
  AudioObjectHandle() = default;
  // nullptr holds nothing.
  AudioObjectHandle(AudioObject* object) : object_(object), returns_(object ? object->Returns() : 0) {}

  // The object while it still plays this hold's sound, else nullptr.
  AudioObject* Lock() const {
    AudioObject* object = object_.Lock();
    return object && object->Returns() == returns_ ? object : nullptr;
  }
  bool IsMissing() const { return Lock() == nullptr; }

 private:
  engine::Handle<AudioObject> object_;
  int returns_ = 0;
};

}  // namespace Pelk::Audio
