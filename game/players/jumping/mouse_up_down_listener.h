// The human player's taps: a release of the primary pointer runs the racer's up commands, a
// press its down commands (a press and a release in one frame run only the up commands).
// Taps while the racer is mid-jump or may not move, and taps the UI took, are dropped, never
// remembered.
#pragma once

#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/variables/bool_reference.h"
#include "game/players/jumping/borrowed_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class MouseUpDownListener : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Binds the racer's Jumpable.CanJump and PlayerIdentity.CanMove; a racer without either
  // is a configuration fault (engine::MissingReferenceError naming the object).
  void Init() override;
  void EnableObject() override;
  void DisableObject() override;
  void Update() override;

 private:
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onDown;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _onUp;
  BorrowedReference<GameCore::Variables::BoolReference> _canJump;
  BorrowedReference<GameCore::Variables::BoolReference> _canMove;
  bool _active = false;
};

}  // namespace GameLogic::Components
