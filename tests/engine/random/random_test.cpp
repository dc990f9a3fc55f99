/*
 * Checks the random generator from outside: integer and float ranges, the closed 0 to 1 value,
 * even spread, and how seeds fix the sequence. Every generator gets a fixed seed, so a run repeats
 * the same draws and a statistical check cannot pass one time and fail the next. The exact end
 * points are too rare to wait for, so SeedForFirstDraw works backwards from a wanted 64-bit output
 * to the seed that produces it first. Draws gives the sequence tests one mixed sample to compare.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// The seed whose first draw is `output`: splitmix64 steps by a fixed increment and then
// scrambles with an invertible mix, so the mix can be run backwards.
uint64_t SeedForFirstDraw(uint64_t output) {
  const auto inverse = [](uint64_t a) {
    uint64_t x = a;  // right to 3 bits for any odd a; each step doubles that
    // Five rounds are needed: 3 correct bits become 6, 12, 24, 48 and then 96, which covers all
    // 64, while four would stop at 48.
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
  };
  uint64_t z = output;
  // Undoes z ^= z >> 31. The second term cancels what the first brings in, and a third would shift
  // by 93, past the word, so two are enough.
  z ^= (z >> 31) ^ (z >> 62);
  z *= inverse(0x94d049bb133111ebULL);
  z ^= (z >> 27) ^ (z >> 54);
  z *= inverse(0xbf58476d1ce4e5b9ULL);
  z ^= (z >> 30) ^ (z >> 60);
  return z - 0x9e3779b97f4a7c15ULL;
}

struct IntCase {
  int min;
  int max;
};

TEST(Random, IntegersRunFromMinInclusiveToMaxExclusive) {
  const IntCase cases[] = {
      {0, 1}, {0, 10}, {-5, 5}, {-10, -3}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX},
  };
  Random random(7);
  for (const IntCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The widest case spans 4294967295, which an int cannot hold, so the subtraction is done in 64
    // bits.
    const int64_t span = static_cast<int64_t>(c.max) - c.min;
    if (span <= 10) EXPECT_EQ(static_cast<int64_t>(seen.size()), span);  // both ends reached
    else EXPECT_GT(seen.size(), 5u);
  }
}

TEST(Random, AnEmptyOrReversedIntegerRangeGivesMin) {
  const IntCase cases[] = {{7, 7}, {9, 2}, {-3, -8}, {INT_MAX, INT_MIN}};
  Random random(7);
  for (const IntCase& c : cases)
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(c.min, c.max), c.min);
}

TEST(Random, IntegerValuesAreEquallyLikely) {
  Random random(11);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[random.Range(0, 3)];
  // One count has a standard deviation of about 82, so 400 leaves nearly five of them.
  for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

struct FloatCase {
  float min;
  float max;
};

const FloatCase kFloatCases[] = {
    {0.0f, 1.0f}, {-5.0f, -2.0f}, {-1.0f, 1.0f}, {3.0f, 3.0f}, {5.0f, 2.0f}, {0.25f, 1e6f}, {-FLT_MAX, FLT_MAX},
};

TEST(Random, FloatsStayWithinBothEndsInEitherOrder) {
  Random random(3);
  for (const FloatCase& c : kFloatCases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    float smallest = hi;
    float largest = lo;
    for (int i = 0; i < 2000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
    // Spread over the range, not stuck at one end.
    if (lo < hi) {
      const double width = static_cast<double>(hi) - lo;  // in double: FLT_MAX - -FLT_MAX overflows a float
      EXPECT_LT(smallest, lo + width * 0.05);
      EXPECT_GT(largest, hi - width * 0.05);
    }
  }
}

TEST(Random, FloatsReachExactlyMinAndMax) {
  for (const FloatCase& c : kFloatCases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
    // The top 24 bits are clear and the low 40 all set, so this passes only if the low bits cannot
    // lift the result off min. The highest draw is the mirror image. For {5, 2} the lowest draw
    // must give 5 and the highest 2.
    Random lowest(SeedForFirstDraw(0x000000FFFFFFFFFFULL));
    EXPECT_EQ(lowest.Range(c.min, c.max), c.min);
    Random highest(SeedForFirstDraw(0xFFFFFF0000000000ULL));
    EXPECT_EQ(highest.Range(c.min, c.max), c.max);
  }
  Random lowest(SeedForFirstDraw(0));
  EXPECT_EQ(lowest.Value(), 0.0f);
  Random highest(SeedForFirstDraw(~0ULL));
  EXPECT_EQ(highest.Value(), 1.0f);
}

std::vector<float> Draws(Random& random) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    // Integers this small convert to float exactly, so comparing the vectors loses nothing.
    out.push_back(static_cast<float>(random.Range(-1000, 1000)));
    out.push_back(random.Range(-1.0f, 1.0f));
    out.push_back(random.Value());
  }
  return out;
}

TEST(Random, ASeedGivesOneSequenceAndReseedingRestartsIt) {
  Random a(42);
  Random b(42);
  const std::vector<float> first = Draws(a);
  EXPECT_EQ(Draws(b), first);
  a.Seed(42);
  EXPECT_EQ(Draws(a), first);
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
  const uint64_t seeds[] = {0, 1, 2, 42, ~0ULL};
  std::set<std::vector<float>> sequences;
  for (uint64_t seed : seeds) {
    Random random(seed);
    sequences.insert(Draws(random));
  }
  EXPECT_EQ(sequences.size(), std::size(seeds));
}

}  // namespace
}  // namespace engine
