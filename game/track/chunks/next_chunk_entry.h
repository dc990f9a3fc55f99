// One candidate for the chunk that follows another in the chunk graph, with its base weight.
#pragma once

#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data::Chunks {

class ChunkData;

struct NextChunkEntry {
  static void Register(engine::TypeRegistry& types);

  engine::Handle<ChunkData> Chunk;
  // A relative weight, raised by the candidate's difficulty as the level rises.
  float SpawnProbability = 0.0f;
};

}  // namespace GameLogic::Data::Chunks
