#include "engine/tweens/tweens.h"

namespace engine {

void Tweens::Tick() { (void)world_; }

}  // namespace engine
