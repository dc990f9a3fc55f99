/*
 * Lets a command asset show a group of objects for a set time: Execute looks up the
 * ObjectActivatorGroup on the base object it is given and passes _lifeTime to it, keeping no state
 * of its own.
 */
#include "game/track/commands/other/activate_object_group_on_time.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/track/spawners/object_activator_group.h"

namespace GameLogic::Commands::Other {

void ActivateObjectGroupOnTime::Register(engine::TypeRegistry& types) {
  types.Add<ActivateObjectGroupOnTime>("ActivateObjectGroupOnTime", "GameLogic.Commands.Other")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_lifeTime", &ActivateObjectGroupOnTime::_lifeTime, "seconds the group stays shown");
}

void ActivateObjectGroupOnTime::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  auto* group = baseObject.Component<Components::ObjectActivatorGroup>();
  // A base object without the group is treated as a setup fault, and the message names both the
  // asset and the object.
  if (!group)
    throw engine::MissingReferenceError("command '" + Path() + "': '" + baseObject.Object().Name() +
                                        "' has no ObjectActivatorGroup");
  group->Activate(_lifeTime);
}

}  // namespace GameLogic::Commands::Other
