#include "game/track/chunks/chunk_data.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/track/weighted_choice.h"

namespace GameLogic::Data::Chunks {

void ChunkData::Register(engine::TypeRegistry& types) {
  types.Add<ChunkData>("ChunkData", "GameLogic.Data.Chunks")
      .Field("id", &ChunkData::id, "chunk identifier reported to analytics")
      .Field("_lines", &ChunkData::_lines, "length of the chunk in lines (hops)")
      .Field("_chunkDifficulty", &ChunkData::_chunkDifficulty,
             "how much the level's difficulty rate raises this chunk's weight as a candidate (negative: lowers it)")
      .Field("_chunkPrefab", &ChunkData::_chunkPrefab, "the chunk's template; its root carries a ChunkPrefab")
      .Field("_chunkGroup", &ChunkData::_chunkGroup, "designer grouping tag; no logic reads it")
      .Field("_nextChunks", &ChunkData::_nextChunks, "candidates for the chunk that follows this one, with base weights");
}

ChunkData& ChunkData::GetNextChunk(float difficulty) {
  if (_nextChunks.empty())
    throw engine::MissingReferenceError("chunk data " + Path() + " has no next chunks to choose from");
  const size_t index = WeightedIndex(
      _nextChunks, [&](const NextChunkEntry& entry) { return GetSpawnProbability(entry, difficulty); },
      World().Random());
  return _nextChunks[index].Chunk.Get();
}

float ChunkData::GetSpawnProbability(const NextChunkEntry& chunk, float difficulty) const {
  const ChunkData* candidate = chunk.Chunk.Lock();
  if (!candidate) throw engine::MissingReferenceError("chunk data " + Path() + " has a next chunk entry without a chunk");
  return candidate->ChunkDifficulty() * difficulty + chunk.SpawnProbability;
}

}  // namespace GameLogic::Data::Chunks
