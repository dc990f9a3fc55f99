/*
 * Turns the player's level into a difficulty modifier by sampling a curve at the level's share of
 * the top level; the level is read anew on each call.
 */
#include "game/players/ai/difficulty_curve.h"

#include <algorithm>

#include "engine/content/type_builder.h"

namespace GameLogic::Data {

void DifficultyCurve::Register(engine::TypeRegistry& types) {
  types.Add<DifficultyCurve>("DifficultyCurve", "GameLogic.Data")
      .Field("_curve", &DifficultyCurve::_curve, "maps the normalised level (0 to 1) to the difficulty modifier")
      .Field("_maxPlayerLevelAtCurve", &DifficultyCurve::_maxPlayerLevelAtCurve,
             "level at which the curve's input reaches 1 (at least 1)")
      .Field("_currentLevel", &DifficultyCurve::_currentLevel, "the player's current level");
}

float DifficultyCurve::GetDifficultyModifier() const {
  // 0 / 0 would reach the curve as NaN.
  if (_maxPlayerLevelAtCurve < 1) return _curve.Evaluate(1.0f);
  // The minimum is taken on integers, the division in floats.
  const int level = std::min(_currentLevel.Value(), _maxPlayerLevelAtCurve);
  // With a top level of 20, level 5 samples at 0.25 and level 30, cut to 20, at 1. Without the
  // casts, levels 0 to 19 would sample at 0.
  return _curve.Evaluate(static_cast<float>(level) / static_cast<float>(_maxPlayerLevelAtCurve));
}

}  // namespace GameLogic::Data
