// A button and the screen it shows, filled in by the designer inside the extension holding it.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace UIC {

class UIScreen;

class UITransitionEntry {
 public:
  static void Register(engine::TypeRegistry& types);

  UITransitionEntry() = default;
  // The destination stays unset.
  explicit UITransitionEntry(engine::Button* button);

  engine::Button* Button() const { return _button.Lock(); }
  // The destination's id; -1 (no screen) when none is set.
  int Destination() const;
  UIScreen* DestinationScreen() const;

  // Shows the destination through its own core, or logs "Null destination".
  void GO(engine::World& world) const;

 private:
  engine::Handle<engine::Button> _button;
  engine::Handle<UIScreen> _destination;
};

}  // namespace UIC
