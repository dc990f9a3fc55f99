/*
 * Registers Listener under the names that templates and animation events use, including Take,
 * whose argument keeps events from calling it.
 */
#include "tests/engine/animation/animation_test_world.h"

#include "engine/content/type_builder.h"

namespace engine::animation_test {

void Listener::Register(TypeRegistry& types) {
  types.Add<Listener>("Listener", "Tests")
      .Method("Hit", &Listener::Hit)
      .Method("Boom", &Listener::Boom)
      .Method("Switch", &Listener::Switch)
      .Method("Take", &Listener::Take);
}

}  // namespace engine::animation_test
