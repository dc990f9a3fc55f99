#include "game/track/chunks/chunk_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/track/chunks/chunk_pack.h"

namespace GameLogic::Data::Chunks {
namespace {

using chunk_test::ChunkPack;
using chunk_test::ChunkWorld;

// Tangents of 1 at both ends make the curve the identity between its keys.
constexpr const char* kIdentityCurve =
    R"([{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}])";

TEST(ChunkCollection, TheDifficultyRateFollowsTheCurveUpToTheMaximumLevel) {
  struct Case {
    int maxPlayerLevel;
    int level;
    float rate;
  };
  const Case cases[] = {
      {10, 0, 0.0f},   {10, 5, 0.5f},
      {4, 3, 0.75f},   // the division is in floats
      {10, 10, 1.0f},  {10, 15, 1.0f},  // beyond the maximum: the curve's end
      {10, -5, 0.0f},  // the curve holds its first value before its first key
      {1, 0, 0.0f},    {1, 7, 1.0f},
      {0, 0, 1.0f},    {0, 3, 1.0f},  // a maximum below 1 puts every level at the end
  };
  for (const Case& c : cases) {
    ChunkPack pack;
    pack.Chunk({"Starter", 1, 1, {}});
    pack.Collection("Starter", "Starter", 0, 0, 0, kIdentityCurve, c.maxPlayerLevel);
    ChunkWorld w(pack.Dir());
    const ChunkCollection* collection = w.library->FindAsset<ChunkCollection>("chunks/collection");
    ASSERT_NE(collection, nullptr);
    EXPECT_NEAR(collection->GetDifficultyRate(c.level), c.rate, 1e-6f)
        << "level " << c.level << " of " << c.maxPlayerLevel;
  }
}

TEST(ChunkCollection, AMissingStarterOrEndChunkIsNamed) {
  ChunkPack pack;
  pack.Write("chunks/collection.json", R"({"type": "ChunkCollection", "fields": {}})");
  ChunkWorld w(pack.Dir());
  const ChunkCollection* collection = w.library->FindAsset<ChunkCollection>("chunks/collection");
  ASSERT_NE(collection, nullptr);
  EXPECT_THROW(
      {
        try {
          collection->StarterChunk();
        } catch (const engine::MissingReferenceError& e) {
          EXPECT_STREQ(e.what(), "chunk collection chunks/collection has no starter chunk");
          throw;
        }
      },
      engine::MissingReferenceError);
  EXPECT_THROW(collection->EndChunk(), engine::MissingReferenceError);
}

}  // namespace
}  // namespace GameLogic::Data::Chunks
