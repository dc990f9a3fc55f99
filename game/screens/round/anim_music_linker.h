// Plays the countdown's sounds from the countdown animation's events: the music stops at the
// first tick, each tick plays the next sound (the last one again once they run out), and the
// race music starts at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/audio/sound_entry.h"

namespace engine {
class TypeRegistry;
}
namespace GameLogic::Controllers {
class BackgroundSoundController;
}

namespace UILogic::OnRoundScreen {

class AnimMusicLinker : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void OnCounter();
  void StartCounterSound();
  void PlayNext();
  void OnEndCounter();

 private:
  engine::Handle<GameLogic::Controllers::BackgroundSoundController> _backgroundSound;
  std::vector<Pelk::Audio::SoundEntry> _entrys;
  int32_t _current = 0;
};

}  // namespace UILogic::OnRoundScreen
