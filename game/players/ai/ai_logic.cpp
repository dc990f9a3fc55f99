/*
 * Registers the abstract decision type that ForwardRaycasterAI names as its base.
 */
#include "game/players/ai/ai_logic.h"

#include "engine/content/type_builder.h"

namespace GameLogic::AI {

void AILogic::Register(engine::TypeRegistry& types) { types.Add<AILogic>("AILogic", "GameLogic.AI"); }

}  // namespace GameLogic::AI
