// The finish line: a racer that crosses it has completed the round.
#pragma once

#include "engine/core/handle.h"
#include "game/session/complete_round_handler_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class RegisterPlayerCompleteRound : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Handle<Data::CompleteRoundHandlerReference> _completeHandler;
};

}  // namespace GameLogic::Commands::Triggerable
