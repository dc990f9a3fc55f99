/*
 * Asks the knock-out controller to take out the racer that entered, for the set release time.
 * Colliders without a PlayerIdentity are ignored.
 */
#include "game/track/commands/triggerable/simple_kill_object.h"

#include "engine/content/type_builder.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void SimpleKillObject::Register(engine::TypeRegistry& types) {
  types.Add<SimpleKillObject>("SimpleKillObject", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_killer", &SimpleKillObject::_killer, "the door to the scene's knock-out controller")
      .Field("_releaseTime", &SimpleKillObject::_releaseTime, "seconds until the racer is back on its spawn point");
}

void SimpleKillObject::Execute(Components::Triggerable& invoker) {
  auto* identity = OnTarget<Components::PlayerIdentity>(invoker);
  // A racer that cannot move at this moment is passed over, so the touch sends no knock-out for
  // it. The identity is tested first because CanMove is read through it.
  if (!identity || !identity->CanMove().Value()) return;
  RequiredAssetField(_killer, *this, "_killer").KillObject(*identity, _releaseTime);
}

}  // namespace GameLogic::Commands::Triggerable
