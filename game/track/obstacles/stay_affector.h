// Punishes staying on an obstacle: every racer that enters the obstacle's zone has its stay
// timer armed with _safeTime, and disarmed when it leaves; a racer still there when it runs out
// gets _onAffectTarget, and the obstacle _onAffectSelf.
#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/commands/action_command.h"
#include "game/core/variables/float_reference.h"
#include "game/track/obstacles/cast_stay_affect.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Triggerable;

class StayAffector : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // The racer stayed too long: its commands, then the obstacle's.
  void Affect(GameCore::BaseObjects::BaseObject& _target);

  // Joins the obstacle's Triggerable (exact type) on entry and exit, with the allowed time read
  // now.
  void Init() override;
  void OnDestroyed() override;

 private:
  GameCore::Variables::FloatReference _safeTime;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onAffectTarget;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onAffectSelf;
  engine::Handle<Triggerable> _triggerable;
  std::optional<CastStayAffect> _cast;
  GameCore::Commands::ActionCommand _release{[this] { Release(); }};

  // The racer leaving the zone is no longer staying.
  void Release();
};

}  // namespace GameLogic::Components
