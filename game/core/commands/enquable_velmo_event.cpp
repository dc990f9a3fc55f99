/*
 * Joins a shared command list when enabled and leaves it when disabled. The component inserts its
 * own address, so the two calls must stay paired.
 */
#include "game/core/commands/enquable_velmo_event.h"

#include "engine/content/type_builder.h"

namespace GameCore::Commands {

void EnquableVelmoEvent::Register(engine::TypeRegistry& types) {
  types.Add<EnquableVelmoEvent>("EnquableVelmoEvent", "GameCore.Commands")
      .Field("_event", &EnquableVelmoEvent::_event, "raised each time the list runs while this is enabled")
      .Field("list", &EnquableVelmoEvent::list, "the shared command list to join while enabled");
}

// Get throws when no list is set.
void EnquableVelmoEvent::OnEnabled() { list.Get().Insert(this); }

void EnquableVelmoEvent::OnDisabled() { list.Get().Remove(this); }

}  // namespace GameCore::Commands
