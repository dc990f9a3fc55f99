// Every type a content pack may name: the engine's, the outside services', the game's.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterAllTypes(engine::TypeRegistry& types);

// One registry of every type, made on first use and kept for the process (benchmarks, tests).
const engine::TypeRegistry& AllTypes();
