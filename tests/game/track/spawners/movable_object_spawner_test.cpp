/*
 * Follows a lane's spawner through its endless round: announce a spawn on the BeforeSpawn list,
 * wait the lead time, place an object from one of the templates and set its Movable going, then
 * wait out the rest of the interval. The Lane helper counts the announcements, and Spawned counts
 * the objects under the lane. The round begins with the spawner's base object enabled and ends
 * when that is disabled.
 */
#include "game/track/spawners/movable_object_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/track/spawners/movable.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using GameCore::BaseObjects::BaseObject;
using GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
using spawners_test::Base;
using spawners_test::kStep;
using spawners_test::SpawnersPack;

// The children of `parent` called `name` that are not on their way out.
std::vector<engine::SceneObject*> Spawned(engine::SceneObject& parent, const std::string& name) {
  // Looks at direct children only, which is where the spawner puts its objects. One already marked
  // for destruction can still be listed as a child, so it is left out.
  std::vector<engine::SceneObject*> found;
  for (engine::Transform* child : parent.GetTransform().Children())
    if (child->Object().Name() == name && !child->Object().IsPendingDestroy()) found.push_back(&child->Object());
  return found;
}

struct Lane {
  // The root is initialised first because the other references are looked up from it. The command
  // captures this, so a Lane must not be copied or moved.
  Lane(SpawnersPack& pack, const char* path, const engine::Vec3& position = engine::Vec3(0.0f))
      : root(pack.Place(path, position)),
        spawnerBase(Base(root.GetTransform().Find("Spawner")->Object())),
        spawner(*root.GetComponentInChildren<MovableObjectSpawner>()),
        announce([this](BaseObject& invoker) {
          ++announcements;
          announcedBy = &invoker;
        }) {
    spawner.BeforeSpawn().Insert(&announce);
  }
  engine::SceneObject& root;
  BaseObject& spawnerBase;
  MovableObjectSpawner& spawner;
  int announcements = 0;
  BaseObject* announcedBy = nullptr;
  // A command type of its own, because the test needs the invoker to check on which base object
  // the announcement runs.
  struct Announce : GameCore::BaseObjects::BaseObjectCommands::IBaseObjectCommand {
    // Inside the initialiser the parameter hides the member of the same name, so the parameter is
    // what gets moved.
    explicit Announce(std::function<void(BaseObject&)> f) : f(std::move(f)) {}
    void Execute(BaseObject& invoker) override { f(invoker); }
    std::function<void(BaseObject&)> f;
  } announce;
};

TEST(MovableObjectSpawner, AnnouncesEachSpawnItsLeadTimeAheadAndSpawnsAnIntervalPlusAFrameApart) {
  // Interval 3 s, lead 1 s; frames of 25 ms. The routine starts with the lane at frame 0.
  SpawnersPack pack;
  Lane lane(pack, "templates/lane");
  struct Checkpoint {
    int frame;
    int announcements;
    int spawns;
  };
  // The checkpoints come in pairs, the last frame before an event and the frame of the event
  // itself. A full round takes 121 frames: 3 s make 120, plus one.
  const Checkpoint timeline[] = {
      {0, 0, 0},    {1, 1, 0},     // one frame, then the announcement
      {40, 1, 0},   {41, 1, 1},    // the spawn 1 s later
      {121, 1, 1},  {122, 2, 1},   // the next announcement 2 s plus a frame after the spawn
      {161, 2, 1},  {162, 2, 2},   // and its spawn: 3 s plus a frame after the first
      {242, 2, 2},  {243, 3, 2},  {282, 3, 2},  {283, 3, 3},
  };
  int frame = 0;
  for (const Checkpoint& c : timeline) {
    // Plays only the difference, so the checkpoints must be in ascending order.
    pack.Frames(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    EXPECT_EQ(lane.announcements, c.announcements);
    EXPECT_EQ(Spawned(lane.root, "Plain").size(), static_cast<size_t>(c.spawns));
  }
  EXPECT_EQ(lane.announcedBy, &lane.spawnerBase) << "the announcement runs on the spawner's base object";
  EXPECT_EQ(pack.Errors(), 0);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Warning), 0);
}

TEST(MovableObjectSpawner, PlacesEachObjectAtTheSpawnPointTurnedAndSetGoingWithValuesOfItsOwn) {
  SpawnersPack pack;
  Lane lane(pack, "templates/lane", engine::Vec3(0.0f, 0.0f, 20.0f));
  pack.Frames(41);
  std::vector<engine::SceneObject*> spawned = Spawned(lane.root, "Plain");
  ASSERT_EQ(spawned.size(), 1u) << "spawned under the parent of the spawner's base object";
  engine::Transform& object = spawned[0]->GetTransform();
  // The lane stands at z = 20 and its spawn point 6 further on, so the object must be placed in
  // world space, not at the lane's origin.
  const engine::Vec3 gate(0.0f, 0.0f, 26.0f);
  EXPECT_NEAR(object.Position().x, gate.x, 1e-5f);
  EXPECT_NEAR(object.Position().z, gate.z, 1e-5f);
  EXPECT_NEAR(object.Forward().x, 1.0f, 1e-5f) << "the initial rotation turns it towards world +X";

  Movable& movable = *spawned[0]->GetComponent<Movable>();
  EXPECT_FALSE(movable.Speed().UseReference);
  EXPECT_FLOAT_EQ(movable.Speed().Value(), 4.0f);
  EXPECT_TRUE(movable.CanMove().Value());

  // 10 frames of 25 ms at 4 units a second give 10 * 0.025 * 4 = 1 along x. The unchanged z shows
  // that the object moves along its own forward direction.
  pack.Frames(10);
  EXPECT_NEAR(object.Position().x, 1.0f, 1e-4f) << "4 units a second for 10 frames but its first";
  EXPECT_NEAR(object.Position().z, gate.z, 1e-4f);
}

TEST(MovableObjectSpawner, WithItsComponentDisabledItKeepsAnnouncingButSkipsTheSpawns) {
  SpawnersPack pack;
  Lane lane(pack, "templates/lane");
  lane.spawner.SetEnabled(false);
  pack.Frames(283);
  EXPECT_EQ(lane.announcements, 3);
  EXPECT_TRUE(Spawned(lane.root, "Plain").empty());

  lane.spawner.SetEnabled(true);
  // The routine kept its rhythm while the component was off. Its announcements at frames 1, 122
  // and 243 are followed by one at 364, and that one's spawn comes at 404, the last frame played
  // here.
  pack.Frames(121);
  EXPECT_EQ(lane.announcements, 4);
  EXPECT_EQ(Spawned(lane.root, "Plain").size(), 1u);
}

TEST(MovableObjectSpawner, StopsWhenItsBaseObjectIsDisabledAndStartsAfreshWhenEnabled) {
  SpawnersPack pack;
  Lane lane(pack, "templates/lane");
  pack.Frames(20);
  ASSERT_EQ(lane.announcements, 1);
  lane.spawnerBase.DisableObject();
  pack.Frames(300);
  EXPECT_EQ(lane.announcements, 1);
  EXPECT_TRUE(Spawned(lane.root, "Plain").empty()) << "the announced spawn never comes";

  lane.spawnerBase.EnableObject();
  // The new start does not resume the old wait: it announces after one frame and spawns 40 later,
  // as at frames 1 and 41 of a fresh lane.
  pack.Frames(1);
  EXPECT_EQ(lane.announcements, 2);
  pack.Frames(40);
  EXPECT_EQ(Spawned(lane.root, "Plain").size(), 1u);

  lane.root.SetActive(false);
  // The next announcement would come 81 frames after the spawn; switching off the whole lane stops
  // it as well.
  pack.Frames(300);
  EXPECT_EQ(lane.announcements, 2);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(MovableObjectSpawner, DrawsEachIntervalBetweenItsBounds) {
  SpawnersPack pack;
  Lane lane(pack, "templates/random_lane");
  std::vector<double> spawnTimes;
  size_t seen = 0;
  for (int i = 0; i < 2400; ++i) {
    pack.Frames(1);
    const size_t now = Spawned(lane.root, "Plain").size();
    // Any change of the count is taken for a spawn, so this relies on the objects staying in the
    // lane for the whole run.
    if (now != seen) spawnTimes.push_back(pack.world.Time().GameTime());
    seen = now;
  }
  // 2400 frames are 60 s, room for 29 gaps of the longest 2.05 s, so 25 leaves some slack for the
  // start.
  ASSERT_GE(spawnTimes.size(), 25u);
  double shortest = 10.0, longest = 0.0;
  for (size_t i = 1; i < spawnTimes.size(); ++i) {
    const double gap = spawnTimes[i] - spawnTimes[i - 1];
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  // An interval d from [1, 2] plus one frame, rounded up to whole frames.
  EXPECT_GE(shortest, 1.0 + kStep - 1e-6);
  EXPECT_LE(longest, 2.0 + 2 * kStep + 1e-6);
  EXPECT_GT(longest - shortest, 0.5) << "the intervals are drawn, not fixed";
}

TEST(MovableObjectSpawner, ChoosesAmongItsTemplatesUniformly) {
  SpawnersPack pack;
  Lane lane(pack, "templates/busy_lane");
  pack.Frames(1200);
  const size_t plain = Spawned(lane.root, "Plain").size();
  const size_t other = Spawned(lane.root, "Other").size();
  ASSERT_GE(plain + other, 50u);
  // A spawner stuck on one template would give 0 or 1. With 50 even draws the share typically
  // strays by about 0.07, so the tolerance is about twice that.
  EXPECT_NEAR(static_cast<double>(plain) / static_cast<double>(plain + other), 0.5, 0.15);
}

TEST(MovableObjectSpawner, SpawnedObjectsLeaveByTheirOwnTimers) {
  // Spawns at frames 41, 162 and 283; each object is removed 4 s (160 frames) after its spawn.
  SpawnersPack pack;
  Lane lane(pack, "templates/expiring_lane");
  struct Checkpoint {
    int frame;
    size_t alive;
  };
  // The first object leaves at 41 + 160 = 201 and the second at 162 + 160 = 322. The third,
  // spawned at 283, is the one alive at the end.
  const Checkpoint timeline[] = {{41, 1}, {162, 2}, {200, 2}, {201, 1}, {283, 2}, {321, 2}, {322, 1}};
  int frame = 0;
  for (const Checkpoint& c : timeline) {
    pack.Frames(c.frame - frame);
    frame = c.frame;
    EXPECT_EQ(Spawned(lane.root, "ShortLived").size(), c.alive) << "frame " << c.frame;
  }
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(MovableObjectSpawner, ATemplateWithoutMovableIsRefusedAndTheSpawnerStops) {
  SpawnersPack pack;
  engine::SceneObject& lane = pack.Place("templates/bare_lane");
  pack.Frames(200);
  // One error in 200 frames: at the plain lane's pace a second attempt would come at frame 162 and
  // log again if the routine had gone on.
  EXPECT_EQ(pack.Errors(), 1);
  EXPECT_TRUE(pack.sink->Contains("MovableObjectSpawner on 'BareLane/Spawner': the template 'templates/movers/bare' has no Movable"));
  EXPECT_TRUE(Spawned(lane, "Bare").empty()) << "the instance that could not move is removed again";
}

}  // namespace
}  // namespace GameLogic::Components
