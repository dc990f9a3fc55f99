// Jumps with a fixed chance on every tick, whatever lies ahead. Created in the editor under
// "Game/AI/RandomJumper".
#pragma once

#include "game/core/variables/float_reference.h"
#include "game/players/ai/ai_logic.h"

namespace GameLogic::AI {

class RandomJumperAI : public AILogic {
 public:
  static void Register(engine::TypeRegistry& types);

  // True when a draw from [0, 1] is at most the jump chance.
  bool CanJump(GameCore::BaseObjects::BaseObject& invoker) override;

 private:
  GameCore::Variables::FloatReference _jumpChance;
};

}  // namespace GameLogic::AI
