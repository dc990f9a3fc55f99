// Gives a decorated object a varied look once, at its start: a tint drawn from the designer's
// colours, an outline width by platform and a random uniform size between 0.9 and 1.4. The tint
// and the outline go into a property set of the object's own renderer, so the shared material
// is left alone. With no colours listed the object keeps its colour; outline and size still apply.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class TypeRegistry;
}

class RandomColor : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Fails with engine::MissingReferenceError when the object has no renderer.
  void Start() override;

  std::vector<engine::Color> m_colors;
};
