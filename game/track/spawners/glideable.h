// Resets and cleans up an object animated by tweens: each enabling restores its own scene
// object's local scale to one (a scale tween cut short leaves it anywhere), each disabling
// stops every tween on the base object without completing it.
#pragma once

#include "game/core/base_objects/base_component.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Glideable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void EnableObject() override;
  void DisableObject() override;
};

}  // namespace GameLogic::Components
