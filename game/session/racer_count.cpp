/*
 * Reads the racer count from a constant or a shared variable, answering nullopt, not zero, when
 * that variable cannot be reached.
 */
#include "game/session/racer_count.h"

namespace GameLogic::Controllers {

std::optional<int> RacerCount(const GameCore::Variables::IntReference& racers) {
  if (!racers.UseReference) return racers.Constant;
  if (const GameCore::Variables::IntVariable* variable = racers.Variable.Lock()) return variable->Value();
  return std::nullopt;
}

}  // namespace GameLogic::Controllers
