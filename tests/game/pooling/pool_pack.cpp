/*
 * Builds the type registry that the pool tests' world runs on, by adding the probe to the engine's
 * and the game's types.
 */
#include "tests/game/pooling/pool_pack.h"

#include "engine/content/type_builder.h"
#include "engine/engine_types.h"
#include "game/game_types.h"

namespace Pelk::Pooling::test {

engine::TypeRegistry PoolTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  types.Add<PoolProbe>("PoolProbe", "Tests").Base<PoolableObject>();
  return types;
}

}  // namespace Pelk::Pooling::test
