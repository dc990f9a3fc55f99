#include "game/session/complete_round_handler_reference.h"

#include "engine/content/type_builder.h"
#include "game/session/complete_round_handler.h"

namespace GameLogic::Data {

void CompleteRoundHandlerReference::Register(engine::TypeRegistry& types) {
  // Its one value is written at run time by the handler; an asset cannot name a scene object.
  types.Add<CompleteRoundHandlerReference>("CompleteRoundHandlerReference", "GameLogic.Data");
}

void CompleteRoundHandlerReference::RegisterPlayerCompletedLevel(Components::PlayerIdentity& identity) {
  if (Controllers::CompleteRoundHandler* handler = CompleteRoundHandler.Lock()) handler->RegisterPlayerCompletedLevel(identity);
}

}  // namespace GameLogic::Data
