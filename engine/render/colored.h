// Base of the components whose look has one colour that code and animation set: renderers and
// texts. Animation colour curves find their target through this type.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class TypeRegistry;

class Colored : public Component {
 public:
  static void Register(TypeRegistry& types);

  const engine::Color& Color() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }

 protected:
  Colored() = default;

 private:
  engine::Color color_;
};

}  // namespace engine
