// A text of the text package: a text on a canvas or in the scene (see TextGraphic), 36 units
// per em unless set.
#pragma once

#include "engine/ui/text_graphic.h"

namespace engine {

class TypeRegistry;

class TextElement : public TextGraphic {
 public:
  TextElement() : TextGraphic(36.0f) {}
  static void Register(TypeRegistry& types);
};

}  // namespace engine
