// A trigger zone on the track: when a collider enters or leaves the zone's collider, it runs
// the designer's command assets, then the commands other components joined by code (OnEnter,
// OnExit). With WorksOnPlayer only a racer that may move fires it: the racer check looks for
// PlayerIdentity on the entering collider's own scene object, where racer templates keep it.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/tweens/tween.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/commands/command_list.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Triggerable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // The collider that fired the zone last; the commands read it during the same call.
  engine::Collider* Target() const { return _target.Lock(); }
  // Run after the entry (exit) commands, newest subscriber first.
  GameCore::Commands::CommandList& OnEnter() { return _onEnter; }
  GameCore::Commands::CommandList& OnExit() { return _onExit; }

  // The punch tween running on this zone's base object; a zone destroyed before it ends keeps
  // its completion from calling back.
  void HoldPunch(engine::Tween punch) { _punch = punch; }

  void OnDestroyed() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerExited(engine::Collider& other) final;

  bool WorksOnPlayer = true;
  // True while a punch of this zone's base object runs; one at a time per zone.
  bool isPunching = false;

 protected:
  // The racer check, then the commands and the list; false when the check stopped it.
  bool Fire(engine::Collider& other, const std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>>&
                                         commands,
            GameCore::Commands::CommandList& list);
  void SetTarget(engine::Collider& target) { _target = target; }
  void RunCommands(const std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>>& commands);

 private:
  bool PassesRacerCheck(engine::Collider& other) const;

  std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>> _commads;
  std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>> _exitCommands;
  engine::Handle<engine::Collider> _target;
  GameCore::Commands::CommandList _onEnter;
  GameCore::Commands::CommandList _onExit;
  engine::Tween _punch;
};

}  // namespace GameLogic::Components
