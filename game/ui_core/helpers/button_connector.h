// Forwards the clicks of one button to another: a tap on the source also runs the target's
// click listeners, interactable or not. Connected once, when the component is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace engine {
class TypeRegistry;
}

namespace Karvenn::UI::UICore::Helpers {

class ButtonConnector : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Raises the target's click event.
  void Action();

  void OnCreated() override;

 private:
  engine::Handle<engine::Button> _source;
  engine::Handle<engine::Button> _target;
};

}  // namespace Karvenn::UI::UICore::Helpers
