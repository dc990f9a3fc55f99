// What trigger commands reach through the zone that fired them: the entering collider's own
// scene object (where racers keep PlayerIdentity, View, Jumpable, PointFollower), the racer's
// root (that object's parent, which jumps move) and the zone's own base object.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/variables/int_reference.h"
#include "game/track/zones/triggerable.h"

namespace GameLogic::Commands::Triggerable {

// The component of type T on the entering collider's scene object, or nullptr.
template <class T>
T* OnTarget(Components::Triggerable& invoker) {
  engine::Collider* target = invoker.Target();
  return target ? target->Object().GetComponent<T>() : nullptr;
}

// The parent of the entering collider's scene object; a collider without one is a
// configuration fault (engine::MissingReferenceError naming the zone).
engine::SceneObject& RacerRoot(Components::Triggerable& invoker);

// The zone's base object; engine::MissingReferenceError before the zone is initialised.
GameCore::BaseObjects::BaseObject& ZoneObject(Components::Triggerable& invoker);

// The entering collider belongs to the human player's racer: its PlayerIdentity's PlayerID
// equals `actualPlayerID`.
bool IsActualPlayer(Components::Triggerable& invoker, const GameCore::Variables::IntReference& actualPlayerID);

}  // namespace GameLogic::Commands::Triggerable
