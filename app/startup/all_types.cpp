/*
 * Fills one registry from the engine, SDK and game registration functions in turn.
 */
#include "app/startup/all_types.h"

#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "sdk/sdk_types.h"

void RegisterAllTypes(engine::TypeRegistry& types) {
  engine::RegisterEngineTypes(types);
  sdk::RegisterSdkTypes(types);
  RegisterGameTypes(types);
}

const engine::TypeRegistry& AllTypes() {
  // A function-local static is initialised once, even when threads race to call first.
  static const engine::TypeRegistry types = [] {
    engine::TypeRegistry t;
    RegisterAllTypes(t);
    return t;
  }();
  return types;
}
