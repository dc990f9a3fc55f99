// A dangerous touch: knocks the entering racer out for _releaseTime seconds.
#pragma once

#include "engine/core/handle.h"
#include "game/session/player_killer_reference.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class SimpleKillObject : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::Handle<Data::PlayerKillerReference> _killer;
  float _releaseTime = 0.0f;
};

}  // namespace GameLogic::Commands::Triggerable
