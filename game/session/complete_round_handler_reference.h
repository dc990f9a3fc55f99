// The door through which the finish zone's commands reach the scene's round handler. The
// asset outlives the game scene; the handler writes itself in when it initialises, and until
// the next one does, a handler destroyed with its scene is simply skipped.
#pragma once

#include "engine/content/asset.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {
class CompleteRoundHandler;
}
namespace GameLogic::Components {
class PlayerIdentity;
}

namespace GameLogic::Data {

class CompleteRoundHandlerReference : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Passes the racer's completion on to the handler when one is set and alive.
  void RegisterPlayerCompletedLevel(Components::PlayerIdentity& identity);

  engine::Handle<Controllers::CompleteRoundHandler> CompleteRoundHandler;
};

}  // namespace GameLogic::Data
