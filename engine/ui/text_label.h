// A text label of the UI toolkit, the older kind of text (see TextGraphic), 14 units per em
// unless set.
#pragma once

#include "engine/ui/text_graphic.h"

namespace engine {

class TypeRegistry;

class TextLabel : public TextGraphic {
 public:
  TextLabel() : TextGraphic(14.0f) {}
  static void Register(TypeRegistry& types);
};

}  // namespace engine
