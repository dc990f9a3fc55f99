// One variant of an obstacle slot: the obstacle template, the slot it goes into and its
// relative weight among the slot's variants.
#pragma once

#include "engine/content/template_ref.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ObstacleSpawnerEntry {
 public:
  static void Register(engine::TypeRegistry& types);

  const engine::TemplateRef& Obstacle() const { return _obstacle; }
  const engine::Handle<engine::SceneObject>& SpawnPoint() const { return _spawnPoint; }
  float Probability() const { return _probability; }

 private:
  engine::TemplateRef _obstacle;
  engine::Handle<engine::SceneObject> _spawnPoint;
  float _probability = 0.0f;
};

}  // namespace GameLogic::Components
