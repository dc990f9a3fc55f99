// Lets the racer's height follow the zone's surface for a while (a slope, a raising pad):
// a point at the racer's X and Z and at the height where the racer touches the zone, under
// the zone's object or its view, followed in height only and removed shortly after.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class FollowHitpointHeight : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  static engine::Routine RemovePoint(engine::Handle<engine::SceneObject> point, float after);

  float _followTime = 0.2f;
  bool _followAtView = false;
};

}  // namespace GameLogic::Commands::Triggerable
