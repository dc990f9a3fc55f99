/*
 * Turns pointer presses and releases into commands on the racer, but only while the racer is free
 * to jump and to move. Init borrows both flags from the Jumpable and the PlayerIdentity, and
 * Update reads them afresh each frame before it looks at the input. Nothing is queued: input that
 * arrives while a flag is false runs no command later.
 */
#include "game/players/jumping/mouse_up_down_listener.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"

namespace GameLogic::Components {

void MouseUpDownListener::Register(engine::TypeRegistry& types) {
  types.Add<MouseUpDownListener>("MouseUpDownListener", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_onDown", &MouseUpDownListener::_onDown, "commands run on the racer when the pointer is pressed")
      .Field("_onUp", &MouseUpDownListener::_onUp,
             "commands run on the racer when the pointer is released (a JumpCommand here jumps on tap)");
}

void MouseUpDownListener::Init() {
  BaseComponent::Init();
  GameCore::BaseObjects::BaseObject& racer = Container().Get();
  _onDown.Init(racer);
  _onUp.Init(racer);
  Jumpable* jumpable = racer.Component<Jumpable>();
  PlayerIdentity* identity = racer.Component<PlayerIdentity>();
  // Both components are required; when both are missing, the message names the Jumpable.
  if (!jumpable || !identity)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, std::string("the racer has no ") +
                                                                      (jumpable ? "PlayerIdentity" : "Jumpable")));
  // This is the same flag that Jump clears and Afterjump sets, so the listener follows the hop's
  // timing without being told.
  _canJump = {*jumpable, jumpable->CanJump()};
  _canMove = {*identity, identity->CanMove()};
}

void MouseUpDownListener::EnableObject() {
  _active = true;
  BaseComponent::EnableObject();
}

void MouseUpDownListener::DisableObject() {
  _active = false;
  BaseComponent::DisableObject();
}

void MouseUpDownListener::Update() {
  // The flag is kept by EnableObject and DisableObject, so a disabled racer ignores the pointer
  // even if Update is still called.
  if (!_active) return;
  if (const GameCore::Variables::BoolReference* canJump = _canJump.Lock(); canJump && !canJump->Value()) return;
  const GameCore::Variables::BoolReference* canMove = _canMove.Lock();
  if (!canMove || !canMove->Value()) return;
  const engine::InputState& input = World().Input();
  if (input.PointerConsumed()) return;  // the tap was on the UI
  // The release is tested first, so a press and release reported in the same frame run only the
  // release commands.
  if (input.PointerUp()) {
    _onUp.Execute(Container().Get());
  } else if (input.PointerDown()) {
    _onDown.Execute(Container().Get());
  }
}

}  // namespace GameLogic::Components
