// Sits on the root of every chunk template. The root is the chunk's start; its end point is
// where the next chunk's root is placed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data::Chunks {

class ChunkPrefab : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // An object inside the chunk whose world position starts the next chunk.
  const engine::Handle<engine::SceneObject>& EndPoint() const { return _endPoint; }

 private:
  engine::Handle<engine::SceneObject> _endPoint;
};

}  // namespace GameLogic::Data::Chunks
