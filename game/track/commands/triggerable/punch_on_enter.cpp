/*
 * Wobbles the zone's object with a position punch. Execute raises the zone's isPunching flag and
 * gives the tween to the zone through HoldPunch; when the tween completes, AfterPunch lowers the
 * flag and may run a follow-up command. The flag is kept in the zone, so zones that share this
 * command do not block each other.
 */
#include "game/track/commands/triggerable/punch_on_enter.h"
#include "engine/tweens/tweens.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void PunchOnEnter::Register(engine::TypeRegistry& types) {
  types.Add<PunchOnEnter>("PunchOnEnter", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_punch", &PunchOnEnter::_punch, "punch vector, local axes")
      .Field("_duration", &PunchOnEnter::_duration, "seconds of the punch")
      .Field("_vibrato", &PunchOnEnter::_vibrato, "oscillations per second")
      .Field("_elasticity", &PunchOnEnter::_elasticity, "how far each swing goes back past the start, 0..1")
      .Field("_doActionAfterPunch", &PunchOnEnter::_doActionAfterPunch, "run _afterPunch when the punch ends")
      .Field("_afterPunch", &PunchOnEnter::_afterPunch, "command run on the zone's object after the punch");
}

void PunchOnEnter::Execute(Components::Triggerable& invoker) {
  // An entry during a punch is dropped, not queued.
  if (invoker.isPunching) return;
  // Looked up before the flag is raised: this can throw, and a raised flag with no tween to lower
  // it would block later punches.
  engine::SceneObject& zone = ZoneObject(invoker).Object();
  invoker.isPunching = true;
  // Two pointers: the completion is stored without an allocation.
  Components::Triggerable* zoneTrigger = &invoker;
  // The completion holds plain pointers, so the command and the zone must both outlive the tween.
  invoker.HoldPunch(invoker.World()
                        .Tweens()
                        .PunchPosition(zone, _punch, _duration, _vibrato, _elasticity)
                        .OnComplete([this, zoneTrigger] { AfterPunch(*zoneTrigger); }));
}

void PunchOnEnter::AfterPunch(Components::Triggerable& invoker) {
  // Lowered before the follow-up, so a follow-up that throws cannot leave the zone blocked.
  invoker.isPunching = false;
  if (_doActionAfterPunch) RequiredAssetField(_afterPunch, *this, "_afterPunch").Execute(ZoneObject(invoker));
}

}  // namespace GameLogic::Commands::Triggerable
