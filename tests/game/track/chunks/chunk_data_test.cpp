/*
 * Builds tiny chunk graphs on disk, loads them, and checks how a candidate's base weight, its
 * chunk's difficulty and the difficulty rate settle the next chunk. A Graph writes the files,
 * opens a world on them and keeps pointers to the loaded assets. Tests then either tally repeated
 * draws by content path or ask for a single weight directly.
 */
#include "game/track/chunks/chunk_data.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/track/chunks/chunk_pack.h"

namespace GameLogic::Data::Chunks {
namespace {

using chunk_test::ChunkPack;
using chunk_test::ChunkWorld;
using chunk_test::Next;
using Counts = std::map<std::string, int>;

// Large enough that a candidate with a fair share turns up: at equal weights, missing one of two
// in 200 draws has odds of 1 in 2^200.
constexpr int kDraws = 200;

// A chunk "From" with the given candidates among A (difficulty 0) and B, loaded in a fresh world.
struct Graph {
  // All three files are on disk before the world opens the directory.
  explicit Graph(std::vector<Next> next, float bDifficulty = 0.0f) {
    pack.Chunk({"From", 1, 1, std::move(next)});
    pack.Chunk({"A", 2, 1, {}});
    pack.Chunk({"B", 3, 1, {}, bDifficulty});
    world = std::make_unique<ChunkWorld>(pack.Dir());
    from = world->library->FindAsset<ChunkData>("chunks/From");
    b = world->library->FindAsset<ChunkData>("chunks/B");
    EXPECT_NE(from, nullptr);
  }
  // How often each candidate is chosen in kDraws draws, by content path.
  Counts Choices(float difficulty) const {
    Counts counts;
    for (int i = 0; i < kDraws; ++i) ++counts[from->GetNextChunk(difficulty).Path()];
    return counts;
  }

  // Declared before the world, so it is destroyed after it and the directory outlasts the library
  // reading from it.
  ChunkPack pack;
  std::unique_ptr<ChunkWorld> world;
  // Both pointers lead into the world's library and are valid only while that world lives.
  ChunkData* from = nullptr;
  ChunkData* b = nullptr;
};

TEST(ChunkData, WithAllWeightsZeroTheFirstCandidateIsAlwaysChosen) {
  // B is listed ahead of A, so the result shows list order deciding, not name order.
  Graph g({{"B", 0.0f}, {"A", 0.0f}});
  EXPECT_EQ(g.Choices(0.0f), (Counts{{"chunks/B", kDraws}}));
}

TEST(ChunkData, ASingleCandidateIsAlwaysChosenWhateverItsWeight) {
  Graph g({{"B", 0.25f}}, 2.0f);
  EXPECT_EQ(g.Choices(3.0f), (Counts{{"chunks/B", kDraws}}));
}

TEST(ChunkData, TheDifficultyRateRaisesOrLowersACandidatesWeight) {
  struct Case {
    const char* name;
    float bBase;
    float bDifficulty;
    float rate;
    bool bChosen;
  };
  // A always weighs 1.
  const Case cases[] = {
      {"rate 0: base weights only", 0.0f, 4.0f, 0.0f, false},
      {"a harder chunk comes with the rate", 0.0f, 4.0f, 1.0f, true},
      {"both have weight at rate 0", 1.0f, -1.0f, 0.0f, true},
      {"a negative difficulty takes the weight away as the rate rises", 1.0f, -1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the second row B weighs 4 x 1 + 0 = 4 against A's 1; in the last it weighs -1 x 1 + 1 = 0
    // and must not be drawn at all.
    Graph g({{"A", 1.0f}, {"B", c.bBase}}, c.bDifficulty);
    Counts counts = g.Choices(c.rate);
    // Indexing the map adds a zero for a chunk that was not drawn, so an absent B compares as 0.
    EXPECT_EQ(counts["chunks/B"] > 0, c.bChosen) << counts["chunks/B"];
    EXPECT_GT(counts["chunks/A"], 0);
  }
}

TEST(ChunkData, WithoutArgumentTheChoiceUsesTheBaseWeights) {
  // At difficulty 50 even a small rate would let B through, so an unbroken run of A means the rate
  // was 0.
  Graph g({{"A", 1.0f}, {"B", 0.0f}}, 50.0f);
  for (int i = 0; i < kDraws; ++i) ASSERT_EQ(g.from->GetNextChunk().Path(), "chunks/A");
}

TEST(ChunkData, TheEffectiveWeightIsTheCandidatesDifficultyTimesTheRatePlusItsBaseWeight) {
  struct Case {
    float chunkDifficulty, base, rate, weight;
  };
  const Case cases[] = {{2.0f, 0.5f, 0.25f, 1.0f}, {-1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 9.0f, 3.0f}, {1.5f, 0.0f, 2.0f, 3.0f}};
  for (const Case& c : cases) {
    Graph g({}, c.chunkDifficulty);
    ASSERT_NE(g.b, nullptr);
    // Built by hand, since the weight depends on the entry and the rate, not on the candidates
    // "From" lists. The first row gives 2 x 0.25 + 0.5 = 1.
    const NextChunkEntry entry{g.b, c.base};
    EXPECT_FLOAT_EQ(g.from->GetSpawnProbability(entry, c.rate), c.weight)
        << c.chunkDifficulty << " x " << c.rate << " + " << c.base;
  }
}

TEST(ChunkData, AChunkWithoutCandidatesCannotChoose) {
  Graph g({});
  try {
    g.from->GetNextChunk(1.0f);
    ADD_FAILURE() << "a chunk was chosen from nothing";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "chunk data chunks/From has no next chunks to choose from");
  }
}

}  // namespace
}  // namespace GameLogic::Data::Chunks
