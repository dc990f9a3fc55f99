#include "engine/random/random.h"

namespace engine {

int Random::Range(int min, int max) { (void)max; return min; }
float Random::Range(float min, float max) { (void)max; return min; }

}  // namespace engine
