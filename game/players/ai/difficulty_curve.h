// How hard the opponents play at the player's current level: a designer-drawn curve over the
// level, normalised so that _maxPlayerLevelAtCurve reaches the curve's input 1. Created in the
// editor under "Game/Data/DifficultyCurve".
#pragma once

#include "engine/content/asset.h"
#include "engine/content/curve.h"
#include "game/core/variables/int_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data {

class DifficultyCurve : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // The curve at min(level, top level) / top level; levels at or beyond the top all give the
  // curve's value at 1, and so does a top level below 1.
  float GetDifficultyModifier() const;

 private:
  engine::Curve _curve;
  int _maxPlayerLevelAtCurve = 1;
  GameCore::Variables::IntReference _currentLevel;
};

}  // namespace GameLogic::Data
