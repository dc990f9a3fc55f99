// A debug probe for a PlayerLinesRange: from its creation on, once a second of game time, it
// logs whether its own position is in range.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/session/player_lines_range.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class PlayerRangeTester : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  void OnCreated() override;
  // Called by name: "<color=blue>IN RANGE</color>" or "<color=red>NOT IN RANGE</color>".
  void Test();

 private:
  engine::Handle<Data::PlayerLinesRange> _range;
};

}  // namespace GameLogic::Components
