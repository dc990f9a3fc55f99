// The routine methods of Component: starting is refused on an object that is not active, so
// every running routine has a host whose deactivation or destruction will stop it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_scheduler.h"

namespace engine {

Routine Component::StartRoutine(Routine routine) {
  RoutineScheduler& routines = World().Routines();
  if (!RoutineScheduler::IsUnstarted(routine)) return routine;
  if (destroyed_ || owner_->dormant_ || !owner_->activeInHierarchy_) {
    World().Log().Warning(std::string(TypeName()) + " cannot start a routine: '" + owner_->Name() + "' is not active",
                          owner_->Name());
    return routine;
  }
  routines.Start(routine, *this);
  return routine;
}

void Component::StopRoutine(const Routine& routine) { World().Routines().Stop(routine); }

void Component::StopAllRoutines() { World().Routines().StopHostedBy(*this); }

}  // namespace engine
