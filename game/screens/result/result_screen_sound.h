// The result screen's sounds: a win or a loss sting, then the between-rounds music.
#pragma once

#include "engine/core/handle.h"
#include "game/audio/sound_entry.h"
#include "game/core/variables/bool_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class TypeRegistry;
}
namespace GameLogic::Controllers {
class BackgroundSoundController;
}

namespace UILogic::ResultScreen {

class ResultScreenSound : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

 private:
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::Handle<GameLogic::Controllers::BackgroundSoundController> _backgroundSound;
  Pelk::Audio::SoundEntry _lost;
  Pelk::Audio::SoundEntry _won;
};

}  // namespace UILogic::ResultScreen
