/*
 * Hands the zone's affector and allowed time to the StayAffectable of the collider that entered.
 */
#include "game/track/obstacles/cast_stay_affect.h"

#include "engine/core/scene_object.h"
#include "game/track/obstacles/stay_affectable.h"
#include "game/track/zones/triggerable.h"

namespace GameLogic::Components {

void CastStayAffect::Execute() {
  engine::Collider* target = _triggerable->Target();
  if (!target) return;
  // Colliders without this component are left alone.
  if (StayAffectable* affectable = target->Object().GetComponent<StayAffectable>())
    affectable->Affect(*_affector, _affectTime);
}

}  // namespace GameLogic::Components
