// A screen extension with a button: from the core's binding of its screen on, every click on the
// button runs Clicked(). The extensions made from it differ in what a click does. A missing
// button is a fault when the screen is bound; a click after the extension is gone does nothing.
#pragma once

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace UILogic {

class AButtonExtension : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Init(UIC::UIScreen& screen) override;

 protected:
  virtual void Clicked() = 0;
  // The button; missing, a fault naming this extension.
  engine::Button& Button() const;

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace UILogic
