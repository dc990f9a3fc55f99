// Plays a sound when designers' bindings call Play (a button's click, say).
#pragma once

#include "engine/core/component.h"
#include "game/audio/sound_entry.h"

namespace engine {
class TypeRegistry;
}

namespace UILogic {

class PlaySoundOnButton : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void Play();

 private:
  Pelk::Audio::SoundEntry _soundEntry;
};

}  // namespace UILogic
