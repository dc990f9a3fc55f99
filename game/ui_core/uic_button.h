// The UI core's button: while intercepted it ignores taps (designer-bound calls set the flag);
// Action() raises its click event whatever the flag.
#pragma once

#include "engine/ui/button.h"

namespace engine {
class TypeRegistry;
}

namespace UIC {

class UICButton : public engine::Button {
 public:
  static void Register(engine::TypeRegistry& types);

  bool Intercepted() const { return _intercepted; }
  void SetIntercepted(bool intercepted) { _intercepted = intercepted; }

  void OnPointerClick() override;
  // Raises the click event directly, interactable and intercepted or not.
  void Action();

 private:
  bool _intercepted = false;
};

}  // namespace UIC
