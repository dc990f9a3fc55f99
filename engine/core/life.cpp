/*
 * Deletes a liveness block once its last reference is gone.
 */
#include "engine/core/life.h"

namespace engine {

void LifeRef::Free(Block* block) { delete block; }

}  // namespace engine
