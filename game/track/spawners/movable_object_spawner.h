// Keeps sending moving objects across a chunk while its base object is enabled: each one a
// uniform pick of _objects, placed at _spawnPoint under the spawner's base object's parent and
// given the spawner's speed. Each spawn is announced _beforeSpawnTime ahead by _beforeSpawn;
// spawns come a random interval from [min, max] plus one frame apart. While this component
// alone is disabled the announcements go on and the spawns are skipped. Spawned objects are
// not tracked: they leave by their own means (a DestroyTimer, say).
#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/variables/float_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class MovableObjectSpawner : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList& BeforeSpawn() { return _beforeSpawn; }

  void Init() override;
  void EnableObject() override;
  void DisableObject() override;
  void OnDestroyed() override;

 private:
  engine::Routine SpawnRoutine();
  // Throws engine::MissingReferenceError for a missing spawn point, an empty _objects or a
  // template without a Movable (the instance is removed again).
  void SpawnObject();

  engine::Handle<engine::SceneObject> _spawnPoint;
  GameCore::Variables::FloatReference _moveSpeed;
  GameCore::Variables::FloatReference _minSpawnTimeDelta;
  GameCore::Variables::FloatReference _maxSpawnTimeDelta;
  engine::Vec3 _initialRotation{0.0f};
  std::vector<engine::TemplateRef> _objects;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _beforeSpawn;
  GameCore::Variables::FloatReference _beforeSpawnTime;
  engine::Routine _worker;
};

}  // namespace GameLogic::Components
