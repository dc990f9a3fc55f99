/*
 * Lets a racer be carried by a moving point and checks when the carrying ends. A follow places the
 * racer at once and then copies the point's position, or its height alone, in each frame until its
 * time is up. A jump, a new follow, a change of the racer's enabled or active state, or the loss
 * of the point ends it earlier. The tests move the point before they run the frame, so the racer
 * is expected at the point's position of that same frame.
 */
#include "game/players/followers/point_follower.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/players/jumping/jumpable.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

const engine::Vec3 kStart(1.0f, 0.5f, 10.0f);
const engine::Vec3 kPointStart(3.0f, 1.0f, 5.0f);
const engine::Vec3 kPointStep(0.5f, 0.25f, 1.0f);  // the point's motion per frame

// A racer placed at kStart with the two components the tests drive. The jump's start point is set
// to the same place, since a jump sets off from that point and not from wherever a follow has
// carried the racer.
struct Carried {
  explicit Carried(ViewsPack& pack) : pack(pack), root(pack.Place("templates/racer", kStart)) {
    follower = Base(root).Component<PointFollower>();
    jumpable = Base(root).Component<Jumpable>();
    jumpable->SetStartPoint(kStart);
  }
  engine::Vec3 Position() const { return root.GetTransform().Position(); }

  ViewsPack& pack;
  engine::SceneObject& root;
  PointFollower* follower = nullptr;
  Jumpable* jumpable = nullptr;
};

// Computed from the frame number and not by adding up steps, so the expected and the set position
// are the same floats and can be compared exactly. Frame 5 gives (5.5, 2.25, 10).
engine::Vec3 PointAt(int frame) { return kPointStart + kPointStep * static_cast<float>(frame); }

// Moves the point to where it is in `frame`, then runs that frame.
void RunFrame(ViewsPack& pack, engine::SceneObject& point, int frame) {
  point.GetTransform().SetPosition(PointAt(frame));
  pack.Frames(1);
}

struct FollowCase {
  const char* name;
  bool heightOnly;
};
// GoogleTest finds this overload by the parameter's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class PointFollowerModes : public testing::TestWithParam<FollowCase> {};

TEST_P(PointFollowerModes, GluesTheRacerForTheFollowTimeThenLetsGo) {
  ViewsPack pack;
  Carried racer(pack);
  engine::SceneObject& point = pack.world.CreateObject("Point");
  point.GetTransform().SetPosition(PointAt(0));
  const bool heightOnly = GetParam().heightOnly;
  // Where a racer held in the given frame must be. A height follow takes y from the point and
  // leaves x and z at the start, so frame 5 gives (1, 2.25, 10).
  auto glued = [&](int frame) {
    const engine::Vec3 p = PointAt(frame);
    return heightOnly ? engine::Vec3(kStart.x, p.y, kStart.z) : p;
  };

  // 0.2 s at 40 ms a frame: frames 1 to 5 follow, frame 6 is past the time.
  if (heightOnly) {
    racer.follower->FollowY(point.GetTransform(), 0.2f);
  } else {
    racer.follower->Follow(point.GetTransform(), 0.2f);
  }
  EXPECT_EQ(racer.Position(), glued(0)) << "the first step places the racer at once";
  // The point moves on through frame 8 while the racer must stay at its place of frame 5, so a
  // follow that ran too long would show.
  for (int frame = 1; frame <= 8; ++frame) {
    RunFrame(pack, point, frame);
    EXPECT_EQ(racer.Position(), glued(frame <= 5 ? frame : 5)) << "frame " << frame;
  }
  EXPECT_EQ(pack.Errors(), 0);
}

// The names become the ends of the test names, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(, PointFollowerModes,
                         testing::Values(FollowCase{"Full", false}, FollowCase{"HeightOnly", true}),
                         [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST(PointFollower, AFollowTimeOfZeroPlacesOnceAndEndsNextFrame) {
  ViewsPack pack;
  Carried racer(pack);
  pack.Frames(10);  // not at the world's first instant
  engine::SceneObject& point = pack.world.CreateObject("Point");
  point.GetTransform().SetPosition(PointAt(0));

  racer.follower->Follow(point.GetTransform(), 0.0f);
  EXPECT_EQ(racer.Position(), PointAt(0));
  // The point moves to (3.5, 1.25, 6) before this frame runs, so a racer still at (3, 1, 5) shows
  // that no second step was taken.
  RunFrame(pack, point, 1);
  EXPECT_EQ(racer.Position(), PointAt(0));
}

TEST(PointFollower, AJumpEndsTheFollowAtItsStart) {
  ViewsPack pack;
  Carried racer(pack);
  engine::SceneObject& point = pack.world.CreateObject("Point");
  point.GetTransform().SetPosition(PointAt(0));
  racer.follower->Follow(point.GetTransform(), 2.0f);
  RunFrame(pack, point, 1);
  ASSERT_EQ(racer.Position(), PointAt(1));

  racer.jumpable->Jump();
  ASSERT_EQ(racer.jumpable->Jumps(), 1);
  // The 0.5 s arc lands after 13 frames; a follow still running would then pull the racer
  // back onto the point, which keeps moving.
  for (int frame = 2; frame <= 20; ++frame) RunFrame(pack, point, frame);
  // The hop leads from the start point to (1, 0.5, 12), although the follow had carried the racer
  // to (3.5, 1.25, 6). By frame 20 the point is at (13, 6, 25), far from the landing place.
  EXPECT_EQ(racer.Position(), kStart + engine::Vec3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(PointFollower, ANewFollowReplacesTheRunningOne) {
  ViewsPack pack;
  Carried racer(pack);
  engine::SceneObject& first = pack.world.CreateObject("First");
  engine::SceneObject& second = pack.world.CreateObject("Second");
  first.GetTransform().SetPosition(engine::Vec3(-4.0f, 0.0f, 0.0f));
  racer.follower->Follow(first.GetTransform(), 2.0f);
  pack.Frames(1);

  // The height follow keeps the x of -4 and the z of 0 that the first follow left behind. The
  // first point goes on moving along z, so a first follow still running would change the racer's
  // z.
  racer.follower->FollowY(second.GetTransform(), 2.0f);
  for (int frame = 1; frame <= 5; ++frame) {
    first.GetTransform().SetPosition(engine::Vec3(-4.0f, 0.0f, static_cast<float>(frame)));
    RunFrame(pack, second, frame);
    EXPECT_EQ(racer.Position(), engine::Vec3(-4.0f, PointAt(frame).y, 0.0f)) << "frame " << frame;
  }
}

TEST(PointFollower, EnablingOrDisablingTheRacerEndsTheFollow) {
  const struct {
    const char* name;
    std::function<void(GameCore::BaseObjects::BaseObject&)> change;
  } cases[] = {
      {"DisableObject", [](GameCore::BaseObjects::BaseObject& b) { b.DisableObject(); }},
      {"EnableObject", [](GameCore::BaseObjects::BaseObject& b) { b.EnableObject(); }},
      {"deactivated", [](GameCore::BaseObjects::BaseObject& b) { b.Object().SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewsPack pack;
    Carried racer(pack);
    engine::SceneObject& point = pack.world.CreateObject("Point");
    // The point still stands at the origin here; the next frame moves it and the racer to
    // PointAt(1), which proves the follow was running before the change.
    racer.follower->Follow(point.GetTransform(), 2.0f);
    RunFrame(pack, point, 1);
    ASSERT_EQ(racer.Position(), PointAt(1));

    // Enabling a racer that is already enabled must end the follow too, not just disabling it.
    c.change(Base(racer.root));
    for (int frame = 2; frame <= 4; ++frame) RunFrame(pack, point, frame);
    EXPECT_EQ(racer.Position(), PointAt(1));
  }
}

TEST(PointFollower, APointDestroyedDuringOrAfterTheFollowLeavesTheRacerWhereItWas) {
  const struct {
    const char* name;
    bool heightOnly;
    float followTime;
    int destroyedInFrame;  // the point goes at the end of this frame
    int lastFollowedFrame;
  } cases[] = {
      // The height ride of a zone: 0.2 s, its point removed at 0.24 s, when the follow has
      // already ended by time.
      {"after a height follow", true, 0.2f, 6, 5},
      {"during a full follow", false, 2.0f, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewsPack pack;
    Carried racer(pack);
    engine::SceneObject& point = pack.world.CreateObject("Point");
    point.GetTransform().SetPosition(PointAt(0));
    if (c.heightOnly) {
      racer.follower->FollowY(point.GetTransform(), c.followTime);
    } else {
      racer.follower->Follow(point.GetTransform(), c.followTime);
    }
    engine::Handle<engine::SceneObject> handle = point;
    for (int frame = 1; frame <= 10; ++frame) {
      // Destroy takes effect at the end of the frame, so in the frame of the call the handle is
      // still valid and the point moves once more. With a destroyedInFrame of 3 the racer
      // therefore still reaches PointAt(3). From then on the handle is missing and the point must
      // not be touched.
      if (frame == c.destroyedInFrame) pack.world.Destroy(point);
      if (!handle.IsMissing()) point.GetTransform().SetPosition(PointAt(frame));
      pack.Frames(1);
    }
    const engine::Vec3 last = PointAt(c.lastFollowedFrame);
    EXPECT_EQ(racer.Position(), c.heightOnly ? engine::Vec3(kStart.x, last.y, kStart.z) : last);
    EXPECT_EQ(pack.Errors(), 0);
  }
}

TEST(PointFollower, AFollowerDestroyedOnItsOwnLeavesTheJumpList) {
  ViewsPack pack;
  Carried racer(pack);
  // Destroys the component alone; the racer and its Jumpable live on, so the jump can still run
  // its list of commands.
  pack.world.Destroy(*racer.follower);
  pack.Frames(1);

  racer.jumpable->Jump();  // would run the destroyed follower's cancel command
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(PointFollower, ARacerWithoutJumpableIsReportedWhenItIsCreated) {
  ViewsPack pack;
  pack.Place("templates/rider_without_jump");
  EXPECT_TRUE(pack.sink->Contains("PointFollower on 'Rider': its base object has no Jumpable"));
}

}  // namespace
}  // namespace GameLogic::Components
