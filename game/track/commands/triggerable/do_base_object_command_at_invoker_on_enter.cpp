/*
 * Connects zone commands to base-object commands: Execute finds the base object of the invoking
 * zone and hands it to _command. The one who entered is not consulted, so with a ChangeScale
 * command it is the zone's object that gets scaled.
 */
#include "game/track/commands/triggerable/do_base_object_command_at_invoker_on_enter.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/required_asset_field.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void DoBaseObjectCommandAtInvokerOnEnter::Register(engine::TypeRegistry& types) {
  types.Add<DoBaseObjectCommandAtInvokerOnEnter>("DoBaseObjectCommandAtInvokerOnEnter", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_command", &DoBaseObjectCommandAtInvokerOnEnter::_command, "the command run on the zone's base object");
}

void DoBaseObjectCommandAtInvokerOnEnter::Execute(Components::Triggerable& invoker) {
  RequiredAssetField(_command, *this, "_command").Execute(ZoneObject(invoker));
}

}  // namespace GameLogic::Commands::Triggerable
