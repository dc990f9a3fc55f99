/*
 * Starts the timed danger pulse of the obstacle the zone belongs to. Punch stops a running pulse
 * first, so another entry restarts the countdown.
 */
#include "game/track/commands/triggerable/punch_safe_unsafe.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/triggerable/zone_contact.h"
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"

namespace GameLogic::Commands::Triggerable {

void PunchSafeUnsafe::Register(engine::TypeRegistry& types) {
  types.Add<PunchSafeUnsafe>("PunchSafeUnsafe", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>();
}

void PunchSafeUnsafe::Execute(Components::Triggerable& invoker) {
  // An obstacle without a puncher is skipped quietly, while a zone without a base object throws.
  auto* puncher = ZoneObject(invoker).Component<Components::ObstacleIdentitySafeUnsafePuncher>();
  if (puncher) puncher->Punch();
}

}  // namespace GameLogic::Commands::Triggerable
