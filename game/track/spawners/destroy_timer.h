// Removes its base object _lifeTime seconds of game time after each enabling, unless the base
// object is inactive or disabled when the time runs out. Every enabling schedules a further
// removal without cancelling an earlier one.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/variables/float_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class DestroyTimer : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Kills the base object if it is active and enabled.
  void Destroy();

  void EnableObject() override;

 private:
  GameCore::Variables::FloatReference _lifeTime;
};

}  // namespace GameLogic::Components
