// Registers every type of the game with the content system: components, data assets and the
// records they embed, bases before the types derived from them. The engine's types
// (engine::RegisterEngineTypes) go in first: some game types derive from them.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& types);
