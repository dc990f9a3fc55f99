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
    for (int i = 0; i < 3000; ++i) ++counts[w.names.GetRandomName()];
    std::vector<std::string> drawn;
    for (const auto& [name, count] : counts) {
      drawn.push_back(name);
      // Uniform: each of k names about 3000 / k times.
      EXPECT_NEAR(count, 3000.0 / static_cast<double>(c.expected.size()), 150.0) << name;
    }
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

TEST(NamesList, AnEmptyChosenArrayIsAFaultNamingTheAssetAndTheArray) {
  NamesWorld w;
  w.names._useChineeseNames = true;
  w.names._chineeseNames.clear();
  try {
    w.names.GetRandomName();
    FAIL() << "an empty array gave a name";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("data/names"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("_chineeseNames"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace GameLogic::Data
