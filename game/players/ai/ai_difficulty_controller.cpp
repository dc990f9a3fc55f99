/*
 * Hands the difficulty to the opponents through a variable: Init samples the curve and writes the
 * rate, and ForwardRaycasterAI reads it when it meets a dangerous obstacle, provided both assets
 * point at the same variable.
 */
#include "game/players/ai/ai_difficulty_controller.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Controllers {

void AIDifficultyController::Register(engine::TypeRegistry& types) {
  types.Add<AIDifficultyController>("AIDifficultyController", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_aiDeadRate", &AIDifficultyController::_aiDeadRate,
             "the opponents' dead rate it writes; point the decision assets at the same variable")
      .Field("_difficultyCurve", &AIDifficultyController::_difficultyCurve, "the opponents' difficulty over the level");
}

void AIDifficultyController::Init() {
  AController::Init();
  const float modifier = Components::RequiredField(_difficultyCurve, *this, "_difficultyCurve").GetDifficultyModifier();
  // A modifier of 0.75 writes 0.25, so about one decision in four jumps despite the danger.
  _aiDeadRate.SetValue(1.0f - modifier);
}

}  // namespace GameLogic::Controllers
