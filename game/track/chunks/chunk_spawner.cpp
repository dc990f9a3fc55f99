/*
 * Builds the track by chaining chunks: each one is placed at the end point left by the one before,
 * and its data supplies the candidates for the next. Spawn drops the old track and runs LayTrack,
 * which calls the SpawnChunk overloads; these hand currentData, currentChunk and nextPoint from
 * step to step. Chunks between the starter and the end are also registered with their line ranges,
 * which GetChunkIDAtLine later searches.
 */
#include "game/track/chunks/chunk_spawner.h"

#include <string>

#include "engine/content/template.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/random/random.h"

namespace GameLogic::Controllers {

using Data::Chunks::ChunkCollection;
using Data::Chunks::ChunkData;
using Data::Chunks::ChunkPrefab;

void ChunkSpawner::Register(engine::TypeRegistry& types) {
  types.Add<ChunkSpawner>("ChunkSpawner", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_startSpawnPoint", &ChunkSpawner::_startSpawnPoint, "where the starter chunk is placed")
      .Field("_collection", &ChunkSpawner::_collection, "the game's chunk collection")
      .Field("_currentLevel", &ChunkSpawner::_currentLevel, "the player's current level, read at every Spawn")
      .Field("_doSpawn", &ChunkSpawner::_doSpawn, "false for a scene with a hand-built track: Spawn then does nothing");
}

void ChunkSpawner::Spawn() {
  if (!_doSpawn) return;
  if (engine::SceneObject* previous = _spawnedChunks.Lock()) World().Destroy(*previous);
  _spawnedDataEntries.clear();
  try {
    LayTrack();
  } catch (const engine::MissingReferenceError& e) {
    // The half-built track is removed before the error goes on, and the new message adds this
    // component to the text from below.
    ClearTrack();
    throw engine::MissingReferenceError(engine::ComponentFault(*this, e.what()));
  }
}

void ChunkSpawner::LayTrack() {
  if (_collection.IsMissing()) throw engine::MissingReferenceError("_collection is not set");
  ChunkCollection& collection = _collection.Get();
  // Set before any chunk is chosen, since SpawnChunk() passes this difficulty to GetNextChunk.
  _currentDifficulty = collection.GetDifficultyRate(_currentLevel.Value());
  _spawnedChunks = World().CreateObject("SpawnedChunks");
  const int lines = World().Random().Range(collection.MinLines(), collection.MaxLines());

  if (_startSpawnPoint.IsMissing()) throw engine::MissingReferenceError("_startSpawnPoint is not set");
  nextPoint = _startSpawnPoint;
  SpawnChunk(collection.StarterChunk());  // not registered: lines count from its end

  if (lines >= 1) {
    // Chunks of 0 lines would never use up the length; the guard stops after lines + 1 chunks.
    int remaining = lines;
    int guard = lines;
    do {
      const int chunkLines = SpawnChunk();
      RegisterSpawnedChunk(currentData.Get());
      if (guard < 1) break;
      remaining -= chunkLines;
      --guard;
    } while (remaining > 0);
  }

  SpawnChunk(collection.EndChunk());
  // Taken before the border chunks are laid, because each of them replaces currentChunk. They
  // start from the end chunk's candidates and stay unregistered.
  _finishChunk = currentChunk.Get().Object();
  for (int i = 0; i < collection.AfterLevelBorderOffset(); ++i) SpawnChunk();
}

void ChunkSpawner::ClearTrack() {
  if (engine::SceneObject* partial = _spawnedChunks.Lock()) World().Destroy(*partial);
  _spawnedChunks.Reset();
  _spawnedDataEntries.clear();
  _finishChunk.Reset();
  currentData.Reset();
  currentChunk.Reset();
  nextPoint.Reset();
}

int ChunkSpawner::SpawnChunk() {
  ChunkData& next = currentData.Get().GetNextChunk(_currentDifficulty);
  SpawnChunk(next);
  return next.Lines();
}

void ChunkSpawner::SpawnChunk(ChunkData& data) {
  currentData = data;
  const engine::TemplateRef& prefab = data.ChunkPrefab();
  if (prefab.IsMissing()) throw engine::MissingReferenceError("chunk data " + data.Path() + " has no chunk template");
  // Only the position of nextPoint is used; the rotation comes from the parent and the template,
  // so a turned end point does not turn the following chunk.
  engine::Transform& parent = _spawnedChunks.Get().GetTransform();
  // Placed before its components wake; rotation and scale stay the template's own.
  engine::SceneObject& instance = prefab.Instantiate(&parent, nextPoint.Get().GetTransform().Position(),
                                                     parent.Rotation() * prefab.Get().Root().rotation);
  ChunkPrefab* chunk = instance.GetComponent<ChunkPrefab>();
  if (!chunk) throw engine::MissingReferenceError("chunk template " + prefab.Path() + " has no ChunkPrefab on its root");
  if (chunk->EndPoint().IsMissing())
    throw engine::MissingReferenceError("the ChunkPrefab of chunk template " + prefab.Path() + " has no end point");
  currentChunk = *chunk;
  nextPoint = chunk->EndPoint();
}

void ChunkSpawner::RegisterSpawnedChunk(ChunkData& chunkData) {
  // Chunks of 3 and 2 lines start at 0 and 3, and a third would start at 5.
  const int startLine = _spawnedDataEntries.empty() ? 0 : _spawnedDataEntries.back().nextChunkLine();
  _spawnedDataEntries.push_back({chunkData, startLine});
}

int ChunkSpawner::GetChunkIDAtLine(int line) const {
  const int rel = line - _collection.Get().StarterChunk().Lines();
  for (const SpawnedDataEntry& entry : _spawnedDataEntries)
    if (rel < entry.nextChunkLine()) return entry.data.Get().ID();
  return -1;
}

}  // namespace GameLogic::Controllers
