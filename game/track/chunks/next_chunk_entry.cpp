/*
 * Describes one weighted link of the chunk graph to the type registry; only the proportion between
 * base weights counts, so 2 and 6 stand to each other as 1 and 3.
 */
#include "game/track/chunks/next_chunk_entry.h"

#include "engine/content/type_builder.h"
#include "game/track/chunks/chunk_data.h"

namespace GameLogic::Data::Chunks {

void NextChunkEntry::Register(engine::TypeRegistry& types) {
  types.Add<NextChunkEntry>("NextChunkEntry", "GameLogic.Data.Chunks")
      .Field("Chunk", &NextChunkEntry::Chunk, "the candidate chunk")
      .Field("SpawnProbability", &NextChunkEntry::SpawnProbability,
             "base weight, relative to the other candidates (they need not sum to 1)", 0.0f, 1.0e6f);
}

}  // namespace GameLogic::Data::Chunks
