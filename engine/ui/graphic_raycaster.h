// Lets taps reach the graphics of the canvas on the same object. Disabling it leaves the canvas
// visible and deaf: its graphics neither take taps nor hide the ones below.
#pragma once

#include "engine/core/component.h"

namespace engine {

class TypeRegistry;

class GraphicRaycaster : public Component {
 public:
  static void Register(TypeRegistry& types);
};

}  // namespace engine
