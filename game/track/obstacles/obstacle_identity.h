// An obstacle's state, safe or dangerous, and its announcement: every SetState runs the
// matching list with the obstacle as invoker, even when the state did not change. The lists
// hold the designer's commands plus what the obstacle's other components add as they
// initialise (its zone swapping or restarting colliders). Opponents read IsSafe before a hop.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/variables/bool_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ObstacleIdentity : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  bool IsSafe() const { return _isSafe.Value(); }
  void SetState(bool isSafe);

  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList& OnBecomeDangerous() { return _onBecomeDangerous; }
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList& OnBecomeSafe() { return _onBecomeSafe; }

  void Init() override;

 private:
  GameCore::Variables::BoolReference _isSafe;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onBecomeDangerous;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onBecomeSafe;
};

}  // namespace GameLogic::Components
