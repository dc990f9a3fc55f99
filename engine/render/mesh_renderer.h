// Draws a mesh from content with the object's transform. Disabling the component hides it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class TypeRegistry;

class MeshRenderer : public Renderer {
 public:
  static void Register(TypeRegistry& types);

  // Content path of the model without its extension, such as "models/racer" for the file
  // models/racer.glb; empty draws nothing.
  const std::string& Mesh() const { return mesh_; }
  void SetMesh(std::string mesh) {
    mesh_ = std::move(mesh);
    drawSlot_ = {};
  }

  // Where a front end keeps what it resolved `Mesh()` to, so a frame looks nothing up by path:
  // `owner` tells the front end it is its own; forgotten when the mesh changes.
  struct DrawSlot {
    uint64_t owner = 0;
    int index = -1;
  };
  DrawSlot& Slot() const { return drawSlot_; }

 private:
  std::string mesh_;
  mutable DrawSlot drawSlot_;
};

}  // namespace engine
