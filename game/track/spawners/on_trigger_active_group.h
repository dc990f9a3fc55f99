// Reveals a scene object when the human player enters the zone of the same base object: it
// joins the zone's OnEnter list as it initialises, so it hears every entry that passes the
// zone's racer check, and activates _target when the entering racer's id is the player's.
// Opponents pass unnoticed, and nothing here hides _target again.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/commands/action_command.h"
#include "game/core/variables/int_reference.h"
#include "game/track/zones/triggerable.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class OnTriggerActiveGroup : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throws engine::MissingReferenceError when the zone has no Target or _target is not set.
  void Activate();

  void InjectDependencies() override;
  // Throws engine::MissingReferenceError when the base object has no Triggerable.
  void Init() override;
  void OnDestroyed() override;

 private:
  engine::Handle<engine::SceneObject> _target;
  GameCore::Variables::IntReference _actualPlayerID;
  engine::Handle<Triggerable> _triggerabe;
  GameCore::Commands::ActionCommand _activate{[this] { Activate(); }};
};

}  // namespace GameLogic::Components
