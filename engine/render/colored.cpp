/*
 * Registers the shared colour field once, on a type marked abstract, for derived components to
 * build on.
 */
#include "engine/render/colored.h"

#include "engine/content/type_builder.h"

namespace engine {

void Colored::Register(TypeRegistry& types) {
  types.Add<Colored>("Colored", "Engine.Render")
      .Abstract()
      .Field("color", &Colored::color_, "the colour: a renderer's base tint, a text's colour");
}

}  // namespace engine
