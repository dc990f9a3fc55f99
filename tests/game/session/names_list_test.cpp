/*
 * Checks random drawing from the two name arrays of a list asset, where a flag chooses the array
 * and the randomness comes from the asset's world. Draws are counted to show that they are
 * uniform, that a fixed seed repeats them, and that taken names are avoided until none is left. An
 * empty chosen array must throw rather than fall back on the other one.
 */
#include "game/session/names_list.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/random/random.h"

namespace GameLogic::Data {
namespace {

struct NamesWorld {
  NamesWorld() {
    names.SetWorld(world);
    names.SetPath("data/names");
    // The two arrays share no name and differ in length, so the drawn names alone show which array
    // was used.
    names._regularNames = {"Ada", "Bo", "Cy"};
    names._chineeseNames = {"Li", "Wang"};
  }
  engine::World world;
  NamesList names;
};

TEST(NamesList, DrawsEveryNameOfTheChosenArrayAndNoOther) {
  struct Case {
    bool useChineese;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{false, {"Ada", "Bo", "Cy"}}, Case{true, {"Li", "Wang"}}}) {
    SCOPED_TRACE(c.useChineese ? "Chinese names" : "regular names");
    NamesWorld w;
    w.names._useChineeseNames = c.useChineese;
    std::map<std::string, int> counts;
    // Three names are expected about 1000 times each and two about 1500 times. The standard
    // deviation is below 28 in both cases, so the margin of 150 is more than five of them.
    for (int i = 0; i < 3000; ++i) ++counts[w.names.GetRandomName()];
    std::vector<std::string> drawn;
    for (const auto& [name, count] : counts) {
      drawn.push_back(name);
      // Uniform: each of k names about 3000 / k times.
      EXPECT_NEAR(count, 3000.0 / static_cast<double>(c.expected.size()), 150.0) << name;
    }
    // The map yields its keys sorted, so the expected names must be written in alphabetical order.
    EXPECT_EQ(drawn, c.expected);
  }
}

TEST(NamesList, TheSameSeedGivesTheSameNames) {
  NamesWorld first;
  NamesWorld second;
  first.world.Random().Seed(42);
  second.world.Random().Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first.names.GetRandomName(), second.names.GetRandomName());
}

TEST(NamesList, ADrawNotInTheTakenNamesIsUniformAmongTheOthers) {
  struct Case {
    const char* what;
    std::vector<std::string> taken;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"none taken", {}, {"Ada", "Bo", "Cy"}},
      {"one taken", {"Bo"}, {"Ada", "Cy"}},
      {"taken names not in the list change nothing", {"Hopper", "Zed"}, {"Ada", "Bo", "Cy"}},
      {"one left", {"Cy", "Ada"}, {"Bo"}},
      {"all taken: any of them", {"Ada", "Bo", "Cy"}, {"Ada", "Bo", "Cy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NamesWorld w;
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[w.names.GetRandomNameNotIn(c.taken)];
    std::vector<std::string> drawn;
    for (const auto& [name, count] : counts) {
      drawn.push_back(name);
      EXPECT_NEAR(count, 3000.0 / static_cast<double>(c.expected.size()), 150.0) << name;
    }
    EXPECT_EQ(drawn, c.expected);
  }
}

TEST(NamesList, AnEmptyChosenArrayIsAFaultNamingTheAssetAndTheArray) {
  NamesWorld w;
  w.names._useChineeseNames = true;
  // The regular names stay filled, so a quiet switch to the other array would return a name and
  // reach the FAIL below.
  w.names._chineeseNames.clear();
  for (const bool notIn : {false, true}) {
    SCOPED_TRACE(notIn ? "a draw not in taken names" : "a draw");
    try {
      if (notIn) {
        w.names.GetRandomNameNotIn({"Li"});
      } else {
        w.names.GetRandomName();
      }
      FAIL() << "an empty array gave a name";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("data/names"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("_chineeseNames"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace GameLogic::Data
