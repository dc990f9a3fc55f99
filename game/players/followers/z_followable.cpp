/*
 * Ends a label together with its racer: on destruction it goes from the linked follower to that
 * follower's base object and kills the whole object.
 */
#include "game/players/followers/z_followable.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/followers/z_follower.h"

namespace GameLogic::Components {

void ZFollowable::Register(engine::TypeRegistry& types) {
  types.Add<ZFollowable>("ZFollowable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_follower", &ZFollowable::_follower, "the label following this racer; set by its StartFollow");
}

void ZFollowable::OnDestroyed() {
  // Either the follower or its base object may already be gone, in which case nothing is left to
  // kill.
  if (ZFollower* follower = _follower.Lock())
    if (GameCore::BaseObjects::BaseObject* label = follower->Container().Lock()) label->Kill();
}

}  // namespace GameLogic::Components
