/*
 * Calls off a punch on the obstacle that the zone belongs to: the puncher is looked up on the
 * zone's base object, not on whoever touched the zone.
 */
#include "game/track/commands/triggerable/cancel_state_punch.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/triggerable/zone_contact.h"
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"

namespace GameLogic::Commands::Triggerable {

void CancelStatePunch::Register(engine::TypeRegistry& types) {
  types.Add<CancelStatePunch>("CancelStatePunch", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>();
}

void CancelStatePunch::Execute(Components::Triggerable& invoker) {
  auto* puncher = ZoneObject(invoker).Component<Components::ObstacleIdentitySafeUnsafePuncher>();
  // Zones without such a puncher are left alone, without an error.
  if (puncher) puncher->CancelPunch();
}

}  // namespace GameLogic::Commands::Triggerable
