// A panel without a place in a stack (the rows of a result list): shown by activating its
// object, hidden by deactivating it.
#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace UIC {

class UIContainer : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual void Init() {}
  virtual void UpdateUI() {}
  // Activates the object, then UpdateUI.
  virtual void Show();
  virtual void Hide();
};

}  // namespace UIC
