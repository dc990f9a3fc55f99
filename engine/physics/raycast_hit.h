// What a physics query hit.
#pragma once

#include "engine/math/math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};       // the contact point, on the collider's surface
  float distance = 0.0f;  // how far the cast had travelled when it touched
};

}  // namespace engine
