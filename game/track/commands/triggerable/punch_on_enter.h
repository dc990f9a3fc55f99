// Punches the zone's object (a bounce pad wobbling), one punch at a time per zone; after the
// punch, optionally a command on the zone's object.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class PunchOnEnter : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  void AfterPunch(Components::Triggerable& invoker);
  engine::Vec3 _punch{0.0f};
  float _duration = 1.0f;
  int _vibrato = 10;
  float _elasticity = 1.0f;
  bool _doActionAfterPunch = false;
  engine::Handle<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand> _afterPunch;
};

}  // namespace GameLogic::Commands::Triggerable
