// Draws a mesh from content with the object's transform. Disabling the component hides it.
#pragma once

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
  void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

 private:
  std::string mesh_;
};

}  // namespace engine
