// Readable vectors in test failure messages.
#pragma once

#include <ostream>

#include <glm/glm.hpp>

namespace glm {

inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

}  // namespace glm
