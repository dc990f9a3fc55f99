// Knocks the base object's racer out for _releaseTime seconds, if it may move.
#pragma once

#include "engine/core/handle.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/session/player_killer_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Other {

class KillPlayer : public GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(GameCore::BaseObjects::BaseObject& baseObject) override;

 private:
  engine::Handle<Data::PlayerKillerReference> _killer;
  float _releaseTime = 0.0f;
};

}  // namespace GameLogic::Commands::Other
