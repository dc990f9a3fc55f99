#include "engine/routines/routine_scheduler.h"

namespace engine {

void RoutineScheduler::Tick() { (void)world_; }
void RoutineScheduler::StopHostedBy(Component&) {}

}  // namespace engine
