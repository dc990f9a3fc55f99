// A computer opponent's decision asset: asked on every tick of the racer's clock whether to
// jump now. A decision may draw random numbers and probe the physics world; it changes nothing.
#pragma once

#include "engine/content/asset.h"

namespace engine {
class TypeRegistry;
}
namespace GameCore::BaseObjects {
class BaseObject;
}

namespace GameLogic::AI {

class AILogic : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual bool CanJump(GameCore::BaseObjects::BaseObject& invoker) = 0;
};

}  // namespace GameLogic::AI
