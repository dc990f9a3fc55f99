/*
 * Keeps an obstacle's safe or dangerous state and runs the command list that matches each change
 * request. Init binds both lists to the obstacle's base object, and SetState stores the state and
 * then runs one of them.
 */
#include "game/track/obstacles/obstacle_identity.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void ObstacleIdentity::Register(engine::TypeRegistry& types) {
  types.Add<ObstacleIdentity>("ObstacleIdentity", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_isSafe", &ObstacleIdentity::_isSafe,
             "whether the obstacle is safe; the designer value is its initial state, each obstacle keeps its own")
      .Field("_onBecomeDangerous", &ObstacleIdentity::_onBecomeDangerous,
             "commands run on the obstacle every time it is set dangerous")
      .Field("_onBecomeSafe", &ObstacleIdentity::_onBecomeSafe, "commands run on the obstacle every time it is set safe");
}

void ObstacleIdentity::Init() {
  BaseComponent::Init();
  // Get is used without a check, so the component needs its base object by now.
  GameCore::BaseObjects::BaseObject& obstacle = Container().Get();
  _onBecomeSafe.Init(obstacle);
  _onBecomeDangerous.Init(obstacle);
}

void ObstacleIdentity::SetState(bool isSafe) {
  // Stored before the list runs, so commands that read IsSafe see the new state.
  _isSafe.SetValue(isSafe);
  (isSafe ? _onBecomeSafe : _onBecomeDangerous).Execute(Container().Get());
}

}  // namespace GameLogic::Components
