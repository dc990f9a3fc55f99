// The racer's end of a label's smooth follow: it knows its label and kills the label's base
// object when the racer goes, so an eliminated racer's label goes with it.
#pragma once

#include "engine/core/handle.h"
#include "game/core/base_objects/base_component.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ZFollower;

class ZFollowable : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void Link(ZFollower& follower) { _follower = follower; }

  void OnDestroyed() override;

 private:
  engine::Handle<ZFollower> _follower;
};

}  // namespace GameLogic::Components
