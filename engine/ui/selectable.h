// Base of the controls a player taps: buttons, input fields, dropdowns. A tap on a raycast
// target goes to the nearest active and enabled selectable at or above it. A control that is
// not interactable still takes the tap (it hides the game below) but does nothing with it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Graphic;
class TypeRegistry;

class Selectable : public Component {
 public:
  static void Register(TypeRegistry& types);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The graphic that shows the control; code tints it. May be missing.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  // Pointer events, from the UI system only: a press on the control, the release of that
  // press wherever it is, and a click (press and release both on this control).
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  Handle<Graphic> targetGraphic_;
};

}  // namespace engine
