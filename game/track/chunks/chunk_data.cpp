/*
 * Holds one node of the chunk graph and picks the node that follows it. GetNextChunk weighs each
 * candidate through GetSpawnProbability and leaves the draw to WeightedIndex with the world's
 * random source. The check registered with the type looks for the same gaps that make the choice
 * throw, and for a template whose root cannot be joined to the next chunk.
 */
#include "game/track/chunks/chunk_data.h"

#include <string>

#include "engine/content/template.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/track/chunks/chunk_prefab.h"
#include "game/track/weighted_choice.h"

namespace GameLogic::Data::Chunks {

void ChunkData::Register(engine::TypeRegistry& types) {
  types.Add<ChunkData>("ChunkData", "GameLogic.Data.Chunks")
      .Field("id", &ChunkData::id, "chunk identifier reported to analytics")
      .Field("_lines", &ChunkData::_lines, "length of the chunk in lines (hops)", 0, 100)
      .Field("_chunkDifficulty", &ChunkData::_chunkDifficulty,
             "how much the level's difficulty rate raises this chunk's weight as a candidate (negative: lowers it)", -1000.0f, 1000.0f)
      .Field("_chunkPrefab", &ChunkData::_chunkPrefab, "the chunk's template; its root carries a ChunkPrefab")
      .Field("_chunkGroup", &ChunkData::_chunkGroup, "designer grouping tag; no logic reads it")
      .Field("_nextChunks", &ChunkData::_nextChunks, "candidates for the chunk that follows this one, with base weights")
      .Check([](const ChunkData& chunk) -> std::pair<std::string, std::string> {
        // A track goes on past every chunk it lays, the finish and the chunks beyond it included.
        if (chunk._nextChunks.empty()) return {"_nextChunks", "a chunk needs at least one next chunk"};
        // The entry's index goes into the reported path, such as _nextChunks/2/Chunk, so the
        // designer is led to the exact entry.
        for (size_t i = 0; i < chunk._nextChunks.size(); ++i)
          if (chunk._nextChunks[i].Chunk.IsMissing())
            return {"_nextChunks/" + std::to_string(i) + "/Chunk", "a next chunk entry needs a chunk"};
        // Must come before the root is read, since Get() below needs a template that is set.
        if (chunk._chunkPrefab.IsMissing()) return {"_chunkPrefab", "a chunk needs its template"};
        const engine::ObjectNode& root = chunk._chunkPrefab.Get().Root();
        // The type is written Chunks::ChunkPrefab because inside this class the plain name finds
        // the ChunkPrefab() accessor. A negative index means the root has no such component.
        if (engine::FindComponent(root, chunk.World().Types().Of<Chunks::ChunkPrefab>()) < 0)
          return {"_chunkPrefab", "the root of \"" + chunk._chunkPrefab.Path() + "\" has no ChunkPrefab"};
        return {};
      });
}

ChunkData& ChunkData::GetNextChunk(float difficulty) {
  // An empty list has no valid index to return, so it is refused before the draw.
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
  // The difficulty is the candidate's own, not this chunk's. At rate 0.5 and base weight 10, a
  // candidate of difficulty 2 weighs 11 and one of difficulty -4 weighs 8; at rate 0 both weigh
  // 10.
  return candidate->ChunkDifficulty() * difficulty + chunk.SpawnProbability;
}

}  // namespace GameLogic::Data::Chunks
