// Knows which build index is the game scene, which is loaded again for every session.
#pragma once

#include "game/core/services/a_service.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services {

class ScenesService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init() override {}
  // Loads the game scene at the end of this frame, replacing every loaded scene.
  void LoadGame();

  int _gameScene = 0;
};

}  // namespace GameLogic::Services
