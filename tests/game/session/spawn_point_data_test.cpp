/*
 * Checks how spawn points are stored by id. Setting an id past the end grows the list to id + 1
 * and puts the new point in every added slot; setting an id already covered replaces that slot
 * alone. A negative id throws and leaves the list as it was.
 */
#include "game/session/spawn_point_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace GameLogic::Data {
namespace {

struct Registration {
  int id;
  std::string point;
};
struct SetPointCase {
  const char* name;
  std::vector<Registration> registrations;
  std::vector<std::string> expected;  // the points' names by id
};

const SetPointCase kSetPointCases[] = {
    {"in id order", {{0, "p0"}, {1, "p1"}}, {"p0", "p1"}},
    {"gaps take the later point", {{0, "p0"}, {3, "p3"}}, {"p0", "p3", "p3", "p3"}},
    {"a high id first fills the whole list", {{2, "p2"}}, {"p2", "p2", "p2"}},
    {"high id first, then the gap is replaced", {{3, "p3"}, {0, "p0"}}, {"p0", "p3", "p3", "p3"}},
    {"the same id again replaces the entry", {{0, "old"}, {1, "p1"}, {0, "new"}}, {"new", "p1"}},
};

TEST(SpawnPointData, SetPointFillsGapsWithThePointAndReplacesById) {
  for (const SetPointCase& c : kSetPointCases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    SpawnPointData data;
    for (const Registration& r : c.registrations) data.SetPoint(r.id, world.CreateObject(r.point));
    std::vector<std::string> names;
    for (const auto& point : data.SpawnPoints()) names.push_back(point.Get().Name());
    EXPECT_EQ(names, c.expected);
  }
}

TEST(SpawnPointData, ANegativeIdIsRefusedAndChangesNothing) {
  engine::World world;
  SpawnPointData data;
  data.SetPoint(1, world.CreateObject("p1"));
  EXPECT_THROW(data.SetPoint(-1, world.CreateObject("bad")), std::out_of_range);
  // Id 1 on an empty list filled slots 0 and 1, hence two entries, both p1.
  ASSERT_EQ(data.SpawnPoints().size(), 2u);
  EXPECT_EQ(data.SpawnPoints()[0].Get().Name(), "p1");
}

}  // namespace
}  // namespace GameLogic::Data
