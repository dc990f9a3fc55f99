// The door through which killing zones and commands reach the scene's knock-out controller.
// The asset outlives the game scene; the controller writes itself in when it initialises, and
// until the next one does, a controller destroyed with its scene is simply skipped.
#pragma once

#include "engine/content/asset.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {
class PlayersKiller;
}
namespace GameLogic::Components {
class PlayerIdentity;
}

namespace GameLogic::Data {

class PlayerKillerReference : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Knocks the racer out for `releaseTime` seconds of game time, when a controller is set and
  // alive and the racer's identity is still there.
  void KillObject(const engine::Handle<Components::PlayerIdentity>& identity, float releaseTime);

  engine::Handle<Controllers::PlayersKiller> PlayersKiller;
};

}  // namespace GameLogic::Data
