// Attempts one interstitial when it starts, for a player past the first level; the ad
// manager's pacing decides whether one is shown.
#pragma once

#include "engine/core/component.h"
#include "game/core/variables/int_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Services {

class ADRunner : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void Start() override;

  GameCore::Variables::IntReference _playerLevel;
};

}  // namespace GameLogic::Services
