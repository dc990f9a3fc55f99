// A model ready to be drawn: triangles with flat per-vertex colours baked from the model's
// materials, in the model's own units (y up, +z forward, as the game's world).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

}  // namespace platform
