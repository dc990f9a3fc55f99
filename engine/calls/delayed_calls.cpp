#include "engine/calls/delayed_calls.h"

namespace engine {

void DelayedCalls::Tick() { (void)world_; }
void DelayedCalls::CancelAllOf(Component&) {}

}  // namespace engine
