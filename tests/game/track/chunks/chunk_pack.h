// Chunk graphs written as a temporary content pack, and a world that builds the track scene
// from it: chunks/<name>.json with its template templates/<name>.json (root named <name>, end
// point <lines> ahead on Z), chunks/collection.json and scenes/track.json with the spawner.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/game_types.h"
#include "game/track/chunks/chunk_spawner.h"

namespace chunk_test {

// Where the scene's start point stands.
const engine::Vec3 kStart(2.0f, 0.0f, 10.0f);

// One candidate of a chunk, given by file name without directory or extension; the chunk it names
// may be written later.
struct Next {
  std::string chunk;
  float weight = 1.0f;
};

// The values Chunk() turns into files. `lines` feeds both the data's line count and the template's
// end point, which keeps the two in agreement.
struct ChunkFile {
  std::string name;
  int id = 0;
  int lines = 0;
  std::vector<Next> next;
  float difficulty = 0.0f;
};

// Owns a directory under the system's temporary path from construction to destruction. Copying is
// deleted because two owners would each remove the same directory.
class ChunkPack {
 public:
  ChunkPack() {
    // The process id keeps test processes running side by side apart, and the counter separates
    // packs within one process.
    static std::atomic<int> count{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("hop_chunks_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
    // A process id can come round again, so whatever an earlier run left under this name is
    // cleared first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ChunkPack() { std::filesystem::remove_all(dir_); }
  ChunkPack(const ChunkPack&) = delete;
  ChunkPack& operator=(const ChunkPack&) = delete;

  // Replaces a file that is already there, which lets a test lay down a good graph and then spoil
  // or change one file of it.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // call returns.
    std::ofstream(path, std::ios::binary) << text;
  }

  // With 3 lines the "End" child sits 3 units ahead of the chunk's root, so a chunk laid at Z 10
  // leads the next one to Z 13.
  void Chunk(const ChunkFile& chunk) const {
    std::string next = "[";
    for (const Next& n : chunk.next) {
      // A size above 1 means an entry already follows the opening bracket, so a comma is due.
      if (next.size() > 1) next += ", ";
      next += R"({"Chunk": "@chunks/)" + n.chunk + R"(", "SpawnProbability": )" + std::to_string(n.weight) + "}";
    }
    next += "]";
    Write("chunks/" + chunk.name + ".json", R"({"type": "ChunkData", "fields": {"id": )" + std::to_string(chunk.id) +
                                               R"(, "_lines": )" + std::to_string(chunk.lines) +
                                               R"(, "_chunkDifficulty": )" + std::to_string(chunk.difficulty) +
                                               R"(, "_chunkPrefab": "templates/)" + chunk.name +
                                               R"(", "_nextChunks": )" + next + "}}");
    Write("templates/" + chunk.name + ".json",
          R"({"root": {"name": ")" + chunk.name +
              R"(", "components": [{"type": "ChunkPrefab", "fields": {"_endPoint": "#End"}}], "children": [{"name": "End", "position": [0, 0, )" +
              std::to_string(chunk.lines) + "]}]}}");
  }

  // `curve` is pasted in as raw JSON and must be a complete array of keys; the default has none.
  void Collection(const std::string& starter, const std::string& end, int minLines, int maxLines, int offset,
                  const std::string& curve = "[]", int maxPlayerLevel = 1) const {
    Write("chunks/collection.json", R"({"type": "ChunkCollection", "fields": {"_starterChunk": "@chunks/)" + starter +
                                        R"(", "_endChunk": "@chunks/)" + end +
                                        R"(", "_minLines": )" + std::to_string(minLines) +
                                        R"(, "_maxLines": )" + std::to_string(maxLines) +
                                        R"(, "_afterLevelBorderOffset": )" + std::to_string(offset) +
                                        R"(, "_difficultyCurve": )" + curve +
                                        R"(, "_maxPlayerLevel": )" + std::to_string(maxPlayerLevel) + "}}");
  }

  // The StartPoint position repeats kStart as text, so the two must be changed together. The level
  // is written as a constant, fixed for the life of the scene.
  void Scene(bool doSpawn = true, int level = 0) const {
    Write("scenes/track.json", R"({"objects": [{"name": "StartPoint", "position": [2, 0, 10]}, {"name": "Spawner",
        "components": [{"type": "ChunkSpawner", "fields": {"_startSpawnPoint": "#StartPoint",
        "_collection": "@chunks/collection", "_currentLevel": {"Constant": )" +
                                      std::to_string(level) + R"(}, "_doSpawn": )" + (doSpawn ? "true" : "false") +
                                      "}}]}]}");
  }

  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// A fresh world with a pack's content.
struct ChunkWorld {
  // The same seed over the same content is meant to repeat the same draws, so the default of 1
  // keeps runs comparable.
  explicit ChunkWorld(const std::filesystem::path& directory, uint64_t seed = 1)
      : world(engine::WorldOptions{.types = &types, .seed = seed}) {
    // Attached before the content library exists, so messages logged while it is set up are caught
    // too.
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), directory);
    // Taken before the move, which leaves `content` empty. The world owns the library from then on
    // and this pointer only borrows it.
    library = content.get();
    world.SetContent(std::move(content));
  }

  // Must stay ahead of `world`: members are initialized in declaration order and the world is
  // given this registry's address, which also has to outlive it.
  engine::TypeRegistry types = [] {
    engine::TypeRegistry t;
    engine::RegisterEngineTypes(t);
    RegisterGameTypes(t);
    return t;
  }();
  engine::World world;
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

// The track scene of a pack, built into a fresh world.
struct TrackScene : ChunkWorld {
  explicit TrackScene(const ChunkPack& pack, uint64_t seed = 1) : ChunkWorld(pack.Dir(), seed) {
    EXPECT_TRUE(library->BuildScene("scenes/track"));
    // Turns each loading problem into a test failure of its own, so a slip in the generated JSON
    // is not mistaken for a fault of the spawner.
    for (const engine::ContentError& problem : library->Problems()) ADD_FAILURE() << problem.Line();
    for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
      if (root->Name() == "Spawner") spawner = root->GetComponent<GameLogic::Controllers::ChunkSpawner>();
    EXPECT_NE(spawner, nullptr);
  }

  // Roots of tracks, pending destruction or not.
  std::vector<engine::SceneObject*> Tracks() {
    std::vector<engine::SceneObject*> tracks;
    for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
      if (root->Name() == "SpawnedChunks") tracks.push_back(root);
    return tracks;
  }
  // The chunks of the current track, in the order they were laid.
  std::vector<engine::SceneObject*> Chunks() const {
    // Reaches the track through the finish chunk's parent, which singles out the current track
    // even while an older one awaits destruction. Without a finish chunk the list is empty.
    std::vector<engine::SceneObject*> chunks;
    if (engine::SceneObject* finish = spawner->FinishChunk().Lock())
      for (engine::Transform* child : finish->GetTransform().Parent()->Children()) chunks.push_back(&child->Object());
    return chunks;
  }
  std::vector<std::string> ChunkNames() const {
    std::vector<std::string> names;
    for (engine::SceneObject* chunk : Chunks()) names.push_back(chunk->Name());
    return names;
  }

  // Borrowed from the scene; null if no root named "Spawner" was built, which the constructor
  // reports.
  GameLogic::Controllers::ChunkSpawner* spawner = nullptr;
};

}  // namespace chunk_test
