/*
 * Entry and exit events both go through Fire, each with its own asset list and code-joined list.
 * Fire checks the collider, records it as the target, runs the assets in order and then executes
 * the joined commands.
 */
#include "game/track/zones/triggerable.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "game/players/jumping/player_identity.h"

namespace GameLogic::Components {

void Triggerable::Register(engine::TypeRegistry& types) {
  types.Add<Triggerable>("Triggerable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_commads", &Triggerable::_commads, "trigger commands run on entry, in list order")
      .Field("_exitCommands", &Triggerable::_exitCommands, "trigger commands run on exit, in list order")
      .Field("WorksOnPlayer", &Triggerable::WorksOnPlayer,
             "when set, only a racer that may move fires the zone (PlayerIdentity on the collider's object)");
}

void Triggerable::OnDestroyed() { _punch.OnComplete(nullptr); }

void Triggerable::OnTriggerEntered(engine::Collider& other) { Fire(other, _commads, _onEnter); }

// The racer check is made afresh on exit. A racer that could move on entry but not on leaving
// fires the entry commands and no exit commands.
void Triggerable::OnTriggerExited(engine::Collider& other) { Fire(other, _exitCommands, _onExit); }

bool Triggerable::Fire(engine::Collider& other,
                       const std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>>& commands,
                       GameCore::Commands::CommandList& list) {
  if (!PassesRacerCheck(other)) return false;
  // Set before any command runs, because commands read it through Target. A collider stopped by
  // the check leaves the previous target in place.
  _target = other;
  RunCommands(commands);
  list.Execute();
  return true;
}

void Triggerable::RunCommands(
    const std::vector<engine::Handle<Commands::Triggerable::ATriggerableSOCommand>>& commands) {
  for (size_t i = 0; i < commands.size(); ++i) {
    // Each entry is checked just before its turn. If entry 2 is unset, commands 0 and 1 have
    // already run when this throws, and the code-joined list is not reached.
    if (commands[i].IsMissing())
      throw engine::MissingReferenceError(
          engine::ComponentFault(*this, "command " + std::to_string(i) + " is not set"));
    commands[i]->Execute(*this);
  }
}

bool Triggerable::PassesRacerCheck(engine::Collider& other) const {
  if (!WorksOnPlayer) return true;
  const PlayerIdentity* identity = other.Object().GetComponent<PlayerIdentity>();
  // A racer turned away because it cannot move is not remembered; the check is repeated only at
  // its next entry or exit event.
  return identity && identity->CanMove().Value();
}

}  // namespace GameLogic::Components
