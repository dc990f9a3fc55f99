// Reads the models of the content pack: glTF binary files (.glb) made by tools/models. Every
// triangle primitive of every node is flattened into one mesh in model space, its material's
// base colour baked into the vertices (the models carry no textures). A file that is not such a
// model gives a MeshLoadError naming it and the reason.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/gl/mesh_data.h"

namespace platform {

class MeshLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `source` names the bytes in errors.
MeshData LoadGlbMesh(std::string_view source, std::span<const std::byte> bytes);

}  // namespace platform
