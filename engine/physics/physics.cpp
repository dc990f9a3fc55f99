#include "engine/physics/physics.h"

namespace engine {

void Physics::Step() { (void)world_; }

}  // namespace engine
