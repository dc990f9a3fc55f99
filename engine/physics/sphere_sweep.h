// First contact of a sphere moving in a straight line with a collider's world shape.
#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/physics/world_shape.h"

namespace engine {

// Distance a sphere of `radius` travels from `origin` along the unit vector `direction`
// until it first touches `target`. Empty when it never does, and when it already touches
// `target` at the origin (a cast ignores what it starts in).
std::optional<float> SweepSphere(const Vec3& origin, float radius, const Vec3& direction, const WorldShape& target);

}  // namespace engine
