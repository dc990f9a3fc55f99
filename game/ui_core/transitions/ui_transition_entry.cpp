/*
 * Pairs a button with the screen it leads to, both held by handles, so each lookup returns null
 * once the object is gone. Callers either take the destination's id for a core of their choice or
 * let GO show the screen itself.
 */
#include "game/ui_core/transitions/ui_transition_entry.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ui_core/ui_screen.h"

namespace UIC {

void UITransitionEntry::Register(engine::TypeRegistry& types) {
  types.Add<UITransitionEntry>("UITransitionEntry", "UIC")
      .Field("_button", &UITransitionEntry::_button, "the button that triggers the transition")
      .Field("_destination", &UITransitionEntry::_destination, "the screen shown");
}

UITransitionEntry::UITransitionEntry(engine::Button* button) : _button(button) {}

int UITransitionEntry::Destination() const {
  const UIScreen* screen = _destination.Lock();
  // UICore::ShowScreen drops -1 without a warning, so an unset destination passed on is harmless.
  return screen ? screen->Id() : -1;
}

UIScreen* UITransitionEntry::DestinationScreen() const { return _destination.Lock(); }

void UITransitionEntry::GO(engine::World& world) const {
  UIScreen* screen = _destination.Lock();
  if (!screen) {
    world.Log().Error("Null destination");
    return;
  }
  screen->ShowSelf();
}

}  // namespace UIC
