// Caps the frame rate when the services start.
#pragma once

#include "game/core/services/a_service.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services {

class FrameRateService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  // Sets the engine's target frame rate to _maxFPS.
  void Init() override;

  int _maxFPS = 60;
};

}  // namespace GameLogic::Services
