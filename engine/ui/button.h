// A button: a click on it, while it is interactable, raises its click event.
#pragma once

#include "engine/content/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class TypeRegistry;

class Button : public Selectable {
 public:
  static void Register(TypeRegistry& types);

  Event<>& OnClick() { return onClick_; }

  // Raises the click event when the button is interactable.
  void OnPointerClick() override;

 private:
  Event<> onClick_;
};

}  // namespace engine
