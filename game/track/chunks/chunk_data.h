// One designer-made track chunk: its length in lines, its difficulty, its template and the
// weighted candidates for the chunk after it (the chunk graph is a designer-made Markov chain).
// Created in the editor under "Game/Data/Chunks/ChunkData". Shared and never changed at run time.
#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/content/template_ref.h"
#include "game/track/chunks/next_chunk_entry.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data::Chunks {

class ChunkData : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // The chunk identifier reported to analytics.
  int ID() const { return id; }
  int Lines() const { return _lines; }
  float ChunkDifficulty() const { return _chunkDifficulty; }
  // The chunk's template; its root carries a ChunkPrefab.
  const engine::TemplateRef& ChunkPrefab() const { return _chunkPrefab; }
  // A designer grouping tag; no logic reads it.
  int ChunkGroup() const { return _chunkGroup; }
  const std::vector<NextChunkEntry>& NextChunks() const { return _nextChunks; }

  // Weighted choice among the candidates, each weighted by GetSpawnProbability. Throws
  // engine::MissingReferenceError, naming this chunk, when it has no candidates or a
  // candidate without a chunk.
  ChunkData& GetNextChunk(float difficulty);
  // The base weights only.
  ChunkData& GetNextChunk() { return GetNextChunk(0.0f); }
  // The effective weight of one candidate: its chunk's difficulty times `difficulty`, plus
  // its base weight.
  float GetSpawnProbability(const NextChunkEntry& chunk, float difficulty) const;

 private:
  int id = 0;
  int _lines = 0;
  float _chunkDifficulty = 0.0f;
  engine::TemplateRef _chunkPrefab;
  int _chunkGroup = 0;
  std::vector<NextChunkEntry> _nextChunks;
};

}  // namespace GameLogic::Data::Chunks
