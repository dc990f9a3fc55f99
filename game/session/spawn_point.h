// A racer's start position in the game scene: when created it registers its own object as
// the spawn point of racer _id in the shared registry, replacing whatever held that id.
#pragma once

#include "engine/core/component.h"
#include "game/session/spawn_point_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class SpawnPoint : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throws engine::MissingReferenceError when _points holds no registry and
  // std::out_of_range for a negative _id, both naming the object.
  void OnCreated() override;

 private:
  Data::SpawnPointReference _points;
  int _id = 0;
};

}  // namespace GameLogic::Components
