/*
 * Runs the chunk spawner on generated graphs and checks the track it lays: which chunks, where
 * they stand, which is the finish, and which chunk id answers for a line. Most tests force every
 * choice so that the track is fully predictable; one leaves the choice to chance and counts
 * outcomes over many tracks. The remaining tests cover repeated spawns, the switch that turns
 * spawning off, and broken chunk data. A replaced track goes away only when the frame ends, so
 * tests tick the world before counting what is left.
 */
#include "game/track/chunks/chunk_spawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/type_builder.h"
#include "tests/game/track/chunks/chunk_pack.h"

namespace GameLogic::Controllers {
namespace {

using chunk_test::ChunkPack;
using chunk_test::kStart;
using chunk_test::TrackScene;
using Names = std::vector<std::string>;

// Also the first line past the starter, where the lookups for laid chunks begin.
constexpr int kStarterLines = 2;

// A graph where every choice is forced: the starter and the finish lead to `candidate`, which
// leads to itself.
void ForcedGraph(const ChunkPack& pack, int candidateLines, int minLines, int maxLines, int offset) {
  // The ids 1, 5 and 100 differ, so a lookup tells which chunk answered; 5 stands for "A"
  // throughout.
  pack.Chunk({"Starter", 1, kStarterLines, {{"A"}}});
  pack.Chunk({"A", 5, candidateLines, {{"A"}}});
  pack.Chunk({"Finish", 100, 1, {{"A"}}});
  pack.Collection("Starter", "Finish", minLines, maxLines, offset);
  pack.Scene();
}

// Lines after the starter that some registered chunk covers.
int RegisteredLines(const ChunkSpawner& spawner) {
  int lines = 0;
  while (lines < 100 && spawner.GetChunkIDAtLine(kStarterLines + lines) != -1) ++lines;
  return lines;
}

// Each chunk starts at the end point of the one before; the first at the start point.
void ExpectLaidEndToEnd(const std::vector<engine::SceneObject*>& chunks) {
  // From Z 10 a starter of 2 lines puts the first "A" at 12, and with 3 lines each the next chunk
  // stands at 15.
  engine::Vec3 expected = kStart;
  for (engine::SceneObject* chunk : chunks) {
    EXPECT_EQ(chunk->GetTransform().Position(), expected) << chunk->Name();
    expected = chunk->GetTransform().Find("End")->Position();
  }
}

// Writes a designer field of a live object, for the few switches that only designers set.
template <class V, class T>
void SetField(const engine::TypeRegistry& types, T& object, const char* name, V value) {
  // The value is written through an untyped address, so V must be exactly the field's own type. A
  // missing field fails the test, but the assertion returns only from this helper and the caller
  // runs on.
  const engine::TypeInfo* type = types.Of<T>();
  void* target = type->fromTrackable(object);
  const engine::FieldInfo* field = type->FindField(name, target);
  ASSERT_NE(field, nullptr) << name;
  *static_cast<V*>(field->member(target)) = value;
}

TEST(ChunkSpawner, LaysChunksUntilTheirLinesReachTheDrawnLength) {
  struct Case {
    const char* name;
    int minLines, maxLines, offset;
    Names chunks;
    int registeredLines;
  };
  // Chunks of 3 lines are added while the sum is below the length: for 5, one chunk gives 3, so a
  // second follows and the sum is 6. The maximum itself is not drawn unless it equals the minimum;
  // in the row with 6 and 7, a length of 7 would need a third chunk.
  const Case cases[] = {
      {"no length", 0, 0, 1, {"Starter", "Finish", "A"}, 0},
      {"length below zero", -3, -3, 1, {"Starter", "Finish", "A"}, 0},
      {"one line", 1, 2, 1, {"Starter", "A", "Finish", "A"}, 3},
      {"five lines: the second chunk overshoots", 5, 6, 1, {"Starter", "A", "A", "Finish", "A"}, 6},
      {"six lines: exactly two chunks", 6, 7, 1, {"Starter", "A", "A", "Finish", "A"}, 6},
      {"min equals max", 4, 4, 1, {"Starter", "A", "A", "Finish", "A"}, 6},
      {"nothing past the border", 3, 4, 0, {"Starter", "A", "Finish"}, 3},
      {"three chunks past the border", 3, 4, 3, {"Starter", "A", "Finish", "A", "A", "A"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChunkPack pack;
    ForcedGraph(pack, 3, c.minLines, c.maxLines, c.offset);
    TrackScene s(pack);
    s.spawner->Spawn();
    EXPECT_EQ(s.ChunkNames(), c.chunks);
    EXPECT_EQ(RegisteredLines(*s.spawner), c.registeredLines);
    ExpectLaidEndToEnd(s.Chunks());
    const std::vector<engine::SceneObject*> chunks = s.Chunks();
    // `offset` chunks follow the finish: five names with an offset of 1 put it at index 3.
    const size_t finish = c.chunks.size() - 1 - static_cast<size_t>(c.offset);
    EXPECT_EQ(s.spawner->FinishChunk().Lock(), chunks.at(finish));
  }
}

TEST(ChunkSpawner, TheGuardEndsATrackOfChunksWithoutLines) {
  struct Case {
    int length;
    int laid;  // between the starter and the finish
  };
  // Chunks of 0 lines leave the sum at 0, so the length is out of reach and only a limit on the
  // number of chunks ends the loop. It stops at length + 1 chunks, or at none when the length is
  // 0.
  const Case cases[] = {{0, 0}, {1, 2}, {2, 3}, {5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length);
    ChunkPack pack;
    ForcedGraph(pack, 0, c.length, c.length + 1, 0);
    TrackScene s(pack);
    s.spawner->Spawn();
    Names expected{"Starter"};
    expected.insert(expected.end(), static_cast<size_t>(c.laid), "A");
    expected.push_back("Finish");
    EXPECT_EQ(s.ChunkNames(), expected);
    // Every registered chunk ends where the starter does.
    EXPECT_EQ(s.spawner->GetChunkIDAtLine(kStarterLines - 1), c.laid > 0 ? 5 : -1);
    EXPECT_EQ(s.spawner->GetChunkIDAtLine(kStarterLines), -1);
  }
}

TEST(ChunkSpawner, TwoSpawnsInOneFrameLeaveOneTrackAfterIt) {
  ChunkPack pack;
  ForcedGraph(pack, 3, 6, 7, 1);
  TrackScene s(pack);
  s.spawner->Spawn();
  // The first finish is still alive during the second spawn, so its address cannot be reused and
  // comparing the pointers is meaningful.
  engine::SceneObject* firstFinish = s.spawner->FinishChunk().Lock();
  s.spawner->Spawn();
  EXPECT_EQ(s.Tracks().size(), 2u) << "the old track lasts until the end of the frame";
  EXPECT_NE(s.spawner->FinishChunk().Lock(), firstFinish);

  s.world.Tick(0.02f);
  ASSERT_EQ(s.Tracks().size(), 1u);
  EXPECT_EQ(s.spawner->FinishChunk().Get().GetTransform().Parent(), &s.Tracks()[0]->GetTransform());
  std::vector<Data::Chunks::ChunkPrefab*> chunks;
  s.Tracks()[0]->GetComponentsInChildren(chunks);
  EXPECT_EQ(chunks.size(), 5u);
  // Had the first track's entries stayed registered, the count would be 12.
  EXPECT_EQ(RegisteredLines(*s.spawner), 6) << "the entries of the first track are gone";
}

TEST(ChunkSpawner, WithDoSpawnOffSpawnKeepsWhateverTrackThereIs) {
  ChunkPack pack;
  ForcedGraph(pack, 3, 3, 4, 1);
  // Overwrites the scene ForcedGraph wrote, which has spawning on.
  pack.Scene(false);
  TrackScene off(pack);
  off.spawner->Spawn();
  EXPECT_TRUE(off.Tracks().empty());
  EXPECT_TRUE(off.spawner->FinishChunk().IsMissing());
  EXPECT_EQ(off.spawner->GetChunkIDAtLine(kStarterLines), -1);

  pack.Scene(true);
  TrackScene on(pack);
  on.spawner->Spawn();
  engine::SceneObject* finish = on.spawner->FinishChunk().Lock();
  // Switched off on the live spawner, after a track exists, to tell "keeps the track" from "lays
  // nothing".
  SetField(on.types, *on.spawner, "_doSpawn", false);
  on.spawner->Spawn();
  // Would carry out a destruction the second Spawn had requested, so finding the same finish
  // afterwards shows there was none.
  on.world.Tick(0.02f);
  EXPECT_EQ(on.Tracks().size(), 1u);
  EXPECT_EQ(on.spawner->FinishChunk().Lock(), finish);
  EXPECT_EQ(on.spawner->GetChunkIDAtLine(kStarterLines), 5);
}

TEST(ChunkSpawner, TheLevelRaisesHarderChunksAtEverySpawn) {
  struct Case {
    int level;
    bool hardSeen;
    bool easySeen;
  };
  // The curve runs from 0 at level 0 to 1 at level 10; "Hard" has no base weight.
  const Case cases[] = {{0, false, true}, {10, true, true}, {25, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    ChunkPack pack;
    // "Hard" weighs 1 x rate + 0: nothing at level 0, and 1 at level 10, which matches "Easy".
    // Level 25 is past the curve's end and gives the same as level 10.
    pack.Chunk({"Starter", 1, kStarterLines, {{"Easy", 1.0f}, {"Hard", 0.0f}}});
    pack.Chunk({"Easy", 2, 1, {{"Easy"}}});
    pack.Chunk({"Hard", 3, 1, {{"Easy"}}, 1.0f});
    pack.Chunk({"Finish", 100, 1, {{"Easy"}}});
    // A length of 1 with one-line chunks leaves a single chunk between starter and finish, so each
    // track tests just the starter's choice.
    pack.Collection("Starter", "Finish", 1, 2, 0,
                    R"([{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}])", 10);
    pack.Scene(true, c.level);
    TrackScene s(pack);
    int hard = 0;
    constexpr int kTracks = 60;
    for (int i = 0; i < kTracks; ++i) {
      s.spawner->Spawn();
      // Id 3 is "Hard"; the comparison adds 1 or 0.
      hard += s.spawner->GetChunkIDAtLine(kStarterLines) == 3;
      s.world.Tick(0.02f);
    }
    // At even weights, 60 tracks with the same outcome have odds of about 1 in 2^59, so both kinds
    // are expected to appear.
    EXPECT_EQ(hard > 0, c.hardSeen) << hard;
    EXPECT_EQ(hard < kTracks, c.easySeen) << hard;
  }
}

TEST(ChunkSpawner, BadChunkDataIsReportedAndLeavesNoTrack) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"no candidates", "chunks/A.json",
       R"({"type": "ChunkData", "fields": {"id": 5, "_lines": 1, "_chunkPrefab": "templates/A"}})",
       "ChunkSpawner on 'Spawner': chunk data chunks/A has no next chunks to choose from"},
      {"a candidate without chunk", "chunks/A.json",
       R"({"type": "ChunkData", "fields": {"id": 5, "_lines": 1, "_chunkPrefab": "templates/A",
           "_nextChunks": [{"Chunk": null, "SpawnProbability": 1}]}})",
       "chunk data chunks/A has a next chunk entry without a chunk"},
      {"no template", "chunks/A.json",
       R"({"type": "ChunkData", "fields": {"id": 5, "_lines": 1, "_nextChunks": [{"Chunk": "@chunks/A"}]}})",
       "chunk data chunks/A has no chunk template"},
      {"a template without ChunkPrefab", "templates/A.json", R"({"root": {"name": "A"}})",
       "chunk template templates/A has no ChunkPrefab on its root"},
      {"a ChunkPrefab without end point", "templates/A.json",
       R"({"root": {"name": "A", "components": [{"type": "ChunkPrefab"}]}})",
       "the ChunkPrefab of chunk template templates/A has no end point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChunkPack pack;
    // Chunks of one line and a length of 3 make the spawner choose again from "A" after laying it,
    // which the rows with a faulty candidate list rely on. By then part of the track stands and
    // has to be withdrawn.
    ForcedGraph(pack, 1, 3, 4, 0);
    pack.Write(c.file, c.text);
    TrackScene s(pack);
    try {
      s.spawner->Spawn();
      ADD_FAILURE() << "Spawn went through";
    } catch (const engine::MissingReferenceError& e) {
      // A substring search, because the rows differ in how much of the message they spell out;
      // only the first includes the spawner's own prefix.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // The finish and the line entries must be clear as soon as the exception is out, while the
    // objects already laid may last until the tick below.
    EXPECT_TRUE(s.spawner->FinishChunk().IsMissing());
    EXPECT_EQ(s.spawner->GetChunkIDAtLine(kStarterLines), -1);
    s.world.Tick(0.02f);
    EXPECT_TRUE(s.Tracks().empty());
  }
}

}  // namespace
}  // namespace GameLogic::Controllers
