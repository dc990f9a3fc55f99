/*
 * Passes a pointer click on to the onClick event, dropping it while Interactable() is false.
 */
#include "engine/ui/button.h"

#include "engine/content/type_builder.h"

namespace engine {

void Button::Register(TypeRegistry& types) {
  types.Add<Button>("Button", "Engine.UI")
      .Base<Selectable>()
      .Field("onClick", &Button::onClick_, "raised by a click while the button is interactable");
}

void Button::OnPointerClick() {
  if (Interactable()) onClick_.Invoke();
}

}  // namespace engine
