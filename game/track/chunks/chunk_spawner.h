// The controller that assembles the track of a round from chunks: the starter chunk at the
// start point, chunks chosen through the chunk graph until their lines reach a random length,
// the end chunk with the finish, then a few chunks past the level's border. It keeps one track
// at a time: the next Spawn destroys the previous one at the end of that frame.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/variables/int_reference.h"
#include "game/track/chunks/chunk_collection.h"
#include "game/track/chunks/chunk_data.h"
#include "game/track/chunks/chunk_prefab.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class ChunkSpawner : public GameCore::Controllers::AController {
 public:
  // A chunk laid between the starter and the end chunk; lines count from the end of the
  // starter chunk, and entries are contiguous.
  struct SpawnedDataEntry {
    engine::Handle<Data::Chunks::ChunkData> data;
    int startLine = 0;
    // The first line after this chunk.
    int nextChunkLine() const { return startLine + data.Get().Lines(); }
  };

  static void Register(engine::TypeRegistry& types);

  // Builds a new track unless _doSpawn is false. Bad chunk data (a chunk without candidates
  // or template, a template without ChunkPrefab or end point) throws
  // engine::MissingReferenceError naming the spawner and the chunk, and leaves no track.
  void Spawn();
  // Lays a chunk chosen among the candidates of the chunk laid last; returns its lines.
  int SpawnChunk();
  // Lays `data` at the end point of the chunk laid last.
  void SpawnChunk(Data::Chunks::ChunkData& data);
  void RegisterSpawnedChunk(Data::Chunks::ChunkData& chunkData);
  // The ID of the registered chunk covering a racer's line (its jump count), or -1 on the end
  // chunk and beyond. Lines on the starter chunk give the first registered chunk.
  int GetChunkIDAtLine(int line) const;

  // The end chunk's instance of the current track; missing before the first Spawn.
  const engine::Handle<engine::SceneObject>& FinishChunk() const { return _finishChunk; }
  void SetFinishChunk(engine::Handle<engine::SceneObject> chunk) { _finishChunk = chunk; }

 private:
  void LayTrack();
  // Forgets a track whose assembly failed, destroying what was laid of it.
  void ClearTrack();

  engine::Handle<engine::SceneObject> _startSpawnPoint;
  engine::Handle<Data::Chunks::ChunkCollection> _collection;
  GameCore::Variables::IntReference _currentLevel;
  bool _doSpawn = true;
  engine::Handle<engine::SceneObject> _spawnedChunks;
  engine::Handle<Data::Chunks::ChunkData> currentData;
  engine::Handle<Data::Chunks::ChunkPrefab> currentChunk;
  engine::Handle<engine::SceneObject> nextPoint;
  float _currentDifficulty = 0.0f;
  std::vector<SpawnedDataEntry> _spawnedDataEntries;
  engine::Handle<engine::SceneObject> _finishChunk;
};

}  // namespace GameLogic::Controllers
