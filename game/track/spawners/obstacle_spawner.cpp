/*
 * Init draws one entry and places it in the same call, so the slot is settled before Init returns.
 * Missing content is reported by throwing, before anything is instantiated.
 */
#include "game/track/spawners/obstacle_spawner.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "game/track/weighted_choice.h"

namespace GameLogic::Components {

void ObstacleSpawner::Register(engine::TypeRegistry& types) {
  types.Add<ObstacleSpawner>("ObstacleSpawner", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_entries", &ObstacleSpawner::_entries, "the slot's obstacle variants; one is spawned by weighted chance");
}

void ObstacleSpawner::Init() {
  BaseComponent::Init();
  SpawnObject(GetRandomObstacle());
}

const ObstacleSpawnerEntry& ObstacleSpawner::GetRandomObstacle() const {
  if (_entries.empty()) throw engine::MissingReferenceError(engine::ComponentFault(*this, "_entries is empty"));
  auto weight = [](const ObstacleSpawnerEntry& entry) { return entry.Probability(); };
  // WeightedIndex needs a non-empty list, hence the check above. With weights 1 and 3 the sum is
  // 4: a draw of 1 leaves 0 at the first entry and takes it, while 2.5 leaves 1.5, then -1.5, and
  // takes the second.
  return _entries[WeightedIndex(_entries, weight, World().Random())];
}

void ObstacleSpawner::SpawnObject(const ObstacleSpawnerEntry& entry) {
  engine::SceneObject* point = entry.SpawnPoint().Lock();
  if (!point) throw engine::MissingReferenceError(engine::ComponentFault(*this, "an entry has no spawn point"));
  if (entry.Obstacle().IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "an entry has no obstacle template"));
  // The slot's rotation is multiplied by the template root's own, so a template turned at its root
  // keeps that turn relative to the slot.
  engine::Transform& slot = point->GetTransform();
  // Placed before its components wake, so its zones and colliders start where they stay.
  entry.Obstacle().Instantiate(&slot, slot.Position(), slot.Rotation() * entry.Obstacle().Get().Root().rotation);
}

}  // namespace GameLogic::Components
