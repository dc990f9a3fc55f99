/*
 * Registers the mesh path on top of the fields of Renderer, naming the .glb extension separately
 * because the stored path omits it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/type_builder.h"

namespace engine {

void MeshRenderer::Register(TypeRegistry& types) {
  types.Add<MeshRenderer>("MeshRenderer", "Engine.Render")
      .Base<Renderer>()
      .Field("mesh", &MeshRenderer::mesh_, "content path of the model without extension (\"models/racer\" is "
             "models/racer.glb); empty draws nothing")
      .NamesFile(".glb");
}

}  // namespace engine
