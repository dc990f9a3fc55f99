// A racer's stay timer: armed by a stay zone on entry, it calls the zone's affector once the
// time is up, unless the racer jumps first, leaves that zone or is disabled (knock-out,
// respawn). One timer per racer: the zone entered last wins. Leaving counts because a hop's
// collider comes back on while it still overlaps the zone it hopped out of: that re-arms the
// timer, and a racer waiting on the next line would be caught by mud it had left.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Jumpable;
class StayAffector;

class StayAffectable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void Affect(StayAffector& affector, float affectTime);
  void CancelAffect();
  // Stops the pending affect if `affector` armed it: the racer left that zone.
  void CancelAffectBy(const StayAffector& affector);
  // Whether a stay zone's timer runs on the racer: it must move on before the time is up.
  bool IsAffected() const { return _worker.IsRunning(); }

  // Joins the racer's start-jump list when it has a Jumpable.
  void Init() override;
  void DisableObject() override;
  void OnDestroyed() override;

 private:
  engine::Routine Waiting(engine::Handle<StayAffector> affector, float affectTime);

  engine::Routine _worker;
  engine::Handle<StayAffector> _armedBy;
  engine::Handle<Jumpable> _jumpable;
  GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand _cancelOnJump{[this] { CancelAffect(); }};
};

}  // namespace GameLogic::Components
