/*
 * Turns the zone that fired into the objects its commands work on. The two lookups that return
 * references throw when their object is missing, while the player check just answers false.
 */
#include "game/track/commands/triggerable/zone_contact.h"

#include "game/players/jumping/player_identity.h"

namespace GameLogic::Commands::Triggerable {

engine::SceneObject& RacerRoot(Components::Triggerable& invoker) {
  engine::Collider* target = invoker.Target();
  // One null covers both faults, no collider and no parent; the message below tells them apart.
  engine::Transform* parent = target ? target->GetTransform().Parent() : nullptr;
  if (!parent)
    throw engine::MissingReferenceError("zone '" + invoker.Object().Name() + "': the collider that entered (" +
                                        (target ? "'" + target->Object().Name() + "'" : std::string("none")) +
                                        ") has no parent; this command is for racers");
  // Exactly one level up, not the top of the hierarchy, so the collider's object must sit directly
  // under the racer's root.
  return parent->Object();
}

GameCore::BaseObjects::BaseObject& ZoneObject(Components::Triggerable& invoker) {
  if (GameCore::BaseObjects::BaseObject* zone = invoker.Container().Lock()) return *zone;
  throw engine::MissingReferenceError("zone '" + invoker.Object().Name() + "' has no base object");
}

bool IsActualPlayer(Components::Triggerable& invoker, const GameCore::Variables::IntReference& actualPlayerID) {
  // Null when there is no collider or it has no identity; neither counts as the player.
  const Components::PlayerIdentity* identity = OnTarget<Components::PlayerIdentity>(invoker);
  return identity && identity->PlayerID().Value() == actualPlayerID.Value();
}

}  // namespace GameLogic::Commands::Triggerable
