/*
 * Makes one object from the template on each entry, as a child of the zone's object and at its
 * position.
 */
#include "game/track/commands/triggerable/spawn_object_at_trigger.h"

#include "engine/content/type_builder.h"
#include "game/track/commands/triggerable/zone_contact.h"

namespace GameLogic::Commands::Triggerable {

void SpawnObjectAtTrigger::Register(engine::TypeRegistry& types) {
  types.Add<SpawnObjectAtTrigger>("SpawnObjectAtTrigger", "GameLogic.Commands.Triggerable")
      .Base<ATriggerableSOCommand>()
      .Field("_object", &SpawnObjectAtTrigger::_object, "the template to make");
}

void SpawnObjectAtTrigger::Execute(Components::Triggerable& invoker) {
  // Tested before anything is made, so the error can name the command's path and field.
  if (_object.IsMissing()) throw engine::MissingReferenceError("command '" + Path() + "': _object is not set");
  engine::Transform& zone = ZoneObject(invoker).Object().GetTransform();
  // The parent is given at creation and the position is set afterwards; rotation and scale are not
  // touched here.
  _object.Instantiate(&zone).GetTransform().SetPosition(zone.Position());
}

}  // namespace GameLogic::Commands::Triggerable
