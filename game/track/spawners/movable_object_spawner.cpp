/*
 * Runs an endless spawn routine that announces, waits, spawns and waits again. EnableObject starts
 * it on the base object rather than on this component, so DisableObject and OnDestroyed both stop
 * it through _worker. SpawnObject does one spawn: it picks a template, instantiates it, and fills
 * in the speed and move flag of the Movable found inside.
 */
#include "game/track/spawners/movable_object_spawner.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"
#include "game/track/spawners/movable.h"

namespace GameLogic::Components {

void MovableObjectSpawner::Register(engine::TypeRegistry& types) {
  types.Add<MovableObjectSpawner>("MovableObjectSpawner", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_spawnPoint", &MovableObjectSpawner::_spawnPoint, "where each moving object is placed")
      .Field("_moveSpeed", &MovableObjectSpawner::_moveSpeed, "speed given to each spawned object, units per second")
      .Field("_minSpawnTimeDelta", &MovableObjectSpawner::_minSpawnTimeDelta,
             "lower bound of the interval between spawns, seconds")
      .Field("_maxSpawnTimeDelta", &MovableObjectSpawner::_maxSpawnTimeDelta,
             "upper bound of the interval between spawns, seconds")
      .Field("_initialRotation", &MovableObjectSpawner::_initialRotation,
             "Euler angles in degrees of each spawned object; it moves along its forward direction")
      .Field("_objects", &MovableObjectSpawner::_objects, "templates with a Movable, chosen uniformly")
      .Field("_beforeSpawn", &MovableObjectSpawner::_beforeSpawn,
             "commands run on the spawner's base object _beforeSpawnTime before each spawn")
      .Field("_beforeSpawnTime", &MovableObjectSpawner::_beforeSpawnTime, "lead time of the announcement, seconds");
}

void MovableObjectSpawner::Init() {
  BaseComponent::Init();
  _beforeSpawn.Init(Container().Get());
}

void MovableObjectSpawner::EnableObject() {
  BaseComponent::EnableObject();
  StopRoutine(_worker);
  // Hosted by the base object, which is awake when it enables this component even if the
  // spawner's own object, a child, is not yet.
  _worker = Container().Get().StartRoutine(SpawnRoutine());
}

// The base object hosts the routine and may live on after this component, so the routine would go
// on using a destroyed spawner.
void MovableObjectSpawner::OnDestroyed() { StopRoutine(_worker); }

void MovableObjectSpawner::DisableObject() {
  StopRoutine(_worker);
  BaseComponent::DisableObject();
}

engine::Routine MovableObjectSpawner::SpawnRoutine() {
  for (;;) {
    // Puts the first announcement one frame after enabling and makes each round last at least a
    // frame, even with both times at zero.
    co_await engine::WaitFrame();
    _beforeSpawn.Execute(Container().Get());
    const float lead = _beforeSpawnTime.Value();
    co_await engine::WaitSeconds(lead);
    if (IsActiveAndEnabled()) SpawnObject();
    const float interval = World().Random().Range(_minSpawnTimeDelta.Value(), _maxSpawnTimeDelta.Value());
    // The lead already waited comes off the interval: with lead 1 and interval 3, an announcement
    // at 0 gives a spawn at 1 and the next announcement a frame after 3. Spawns keep this spacing
    // while the interval is not shorter than the lead.
    co_await engine::WaitSeconds(interval - lead);
  }
}

void MovableObjectSpawner::SpawnObject() {
  const engine::Vec3 position = RequiredField(_spawnPoint, *this, "_spawnPoint").GetTransform().Position();
  if (_objects.empty())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_objects is empty"));
  // The index relies on Range leaving out its upper bound: three templates give 0, 1 or 2.
  const engine::TemplateRef& chosen =
      _objects[static_cast<size_t>(World().Random().Range(0, static_cast<int>(_objects.size())))];
  engine::SceneObject& spawned =
      chosen.Instantiate(Container().Get().GetTransform().Parent(), position, engine::QuatFromEuler(_initialRotation));
  Movable* movable = spawned.GetComponentInChildren<Movable>();
  if (!movable) {
    World().Destroy(spawned);
    throw engine::MissingReferenceError(
        engine::ComponentFault(*this, "the template '" + chosen.Path() + "' has no Movable"));
  }
  // Each object gets values of its own, not the template's shared variables.
  GameCore::Variables::FloatReference speed;
  // The speed is copied at this moment, so a later change of _moveSpeed reaches only objects
  // spawned after it.
  speed.Constant = _moveSpeed.Value();
  movable->SetSpeed(speed);
  GameCore::Variables::BoolReference canMove;
  canMove.Constant = true;
  movable->SetCanMove(canMove);
}

}  // namespace GameLogic::Components
