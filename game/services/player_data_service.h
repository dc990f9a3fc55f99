// Moves the player's level, nickname and the music, sound and ads switches between the
// preference store and the shared variables the rest of the game uses. They are loaded once,
// when the services start, and written back and saved on an orderly quit, whenever the app is
// paused or loses focus (a mobile app may be killed after either without warning) and when
// the session calls Save at the end of a session.
#pragma once

#include "game/core/services/a_service.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/core/variables/string_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services {

class PlayerDataService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // Writes the five values from the shared variables and saves the store.
  void Save();

  GameCore::Variables::IntReference _playerLevel;
  GameCore::Variables::StringReference _playerName;
  GameCore::Variables::BoolReference _musicEnabled;
  GameCore::Variables::BoolReference _soundEnabled;
  GameCore::Variables::BoolReference _adsEnabled;
};

}  // namespace GameLogic::Services
