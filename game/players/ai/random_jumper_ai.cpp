/*
 * Decides each hop with one random draw against a designer-set chance; the racer serves only to
 * reach its world's random generator.
 */
#include "game/players/ai/random_jumper_ai.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::AI {

void RandomJumperAI::Register(engine::TypeRegistry& types) {
  types.Add<RandomJumperAI>("RandomJumperAI", "GameLogic.AI")
      .Base<AILogic>()
      .Field("_jumpChance", &RandomJumperAI::_jumpChance, "chance, 0 to 1, of a jump on each tick");
}

bool RandomJumperAI::CanJump(GameCore::BaseObjects::BaseObject& invoker) {
  // Equality counts as a jump, so a chance of 1 accepts every draw from the range.
  return invoker.World().Random().Value() <= _jumpChance.Value();
}

}  // namespace GameLogic::AI
