/*
 * Logs once a second, with the object's name, whether the object's current position lies in its
 * range.
 */
#include "game/session/player_range_tester.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace GameLogic::Components {

void PlayerRangeTester::Register(engine::TypeRegistry& types) {
  types.Add<PlayerRangeTester>("PlayerRangeTester", "GameLogic.Components")
      .Field("_range", &PlayerRangeTester::_range, "the range to check this object's position against")
      .Method("Test", &PlayerRangeTester::Test);
}

// The string must match the name that Register gives the method. The first test has no delay, the
// later ones come a second apart.
void PlayerRangeTester::OnCreated() { InvokeRepeating("Test", 0.0f, 1.0f); }

void PlayerRangeTester::Test() {
  const bool inRange = _range.Get().IsInRange(GetTransform().Position());
  World().Log().Info(inRange ? "<color=blue>IN RANGE</color>" : "<color=red>NOT IN RANGE</color>", Object().Name());
}

}  // namespace GameLogic::Components
