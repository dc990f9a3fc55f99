/*
 * Loads a small session and checks what its spawn point registry holds: after the first load,
 * after a reload, and after faulty points have come to life. The tests read the registry through
 * the shared variable asset and look for complaints in the pack's log sink.
 */
#include "game/session/spawn_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

// Keeps the registry's own order. A point whose object has been destroyed reads "(gone)" instead
// of being dereferenced, so a stale entry shows up as a plain mismatch in the list.
std::vector<std::string> PointNames(SessionPack& pack) {
  std::vector<std::string> names;
  for (const auto& point : pack.Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points").Value()->SpawnPoints())
    names.push_back(point.IsMissing() ? "(gone)" : point->Name());
  return names;
}

TEST(SpawnPoint, TheScenesPointsRegisterByIdAndAReloadReplacesThem) {
  SessionPack pack;
  EXPECT_EQ(PointNames(pack), (std::vector<std::string>{"Point0", "Point1", "Point2", "Point3"}));
  EXPECT_EQ(pack.SpawnPoint(2), engine::Vec3(1, 0, 0));
  // Held only as an address to compare after the reload.
  const engine::SceneObject* first = pack.Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points")
                                         .Value()
                                         ->SpawnPoints()[0]
                                         .Lock();
  pack.LoadGame();
  EXPECT_EQ(PointNames(pack), (std::vector<std::string>{"Point0", "Point1", "Point2", "Point3"}))
      << "the reloaded scene's points, none of the destroyed ones";
  EXPECT_NE(pack.Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points").Value()->SpawnPoints()[0].Lock(),
            first);
}

TEST(SpawnPoint, ARegistryLessReferenceOrANegativeIdIsReportedNamingTheObject) {
  SessionPack pack;
  // Created dormant so that the component is already attached when Awaken runs.
  engine::SceneObject& loose = pack.world.CreateDormantObject("LoosePoint");
  loose.AddComponent<GameLogic::Components::SpawnPoint>();
  pack.world.Awaken(loose);
  EXPECT_TRUE(pack.sink->Contains("SpawnPoint on 'LoosePoint': _points holds no spawn point registry"));

  const engine::Template* negative = pack.library->FindTemplate("templates/negative_spawn_point");
  ASSERT_NE(negative, nullptr);
  pack.library->Instantiate(*negative);
  EXPECT_TRUE(pack.sink->Contains("SpawnPoint on 'NegativePoint': _id -1 is negative"));
  // Still the scene's four points: neither faulty object was added.
  EXPECT_EQ(PointNames(pack).size(), 4u);
}

}  // namespace
}  // namespace session_test
