// Sets the opponents' dead rate once per session, when the controllers initialise: one minus
// the difficulty curve's modifier at the player's level, so a curve that rises with the level
// makes opponents take fewer fatal jumps as the player advances.
#pragma once

#include "engine/core/handle.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/variables/float_reference.h"
#include "game/players/ai/difficulty_curve.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class AIDifficultyController : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throws engine::MissingReferenceError when _difficultyCurve is not set.
  void Init() override;

 private:
  GameCore::Variables::FloatReference _aiDeadRate;
  engine::Handle<Data::DifficultyCurve> _difficultyCurve;
};

}  // namespace GameLogic::Controllers
