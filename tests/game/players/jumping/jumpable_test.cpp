/*
 * Checks a Jumpable's jump against frames stepped by hand: the count and the start commands change
 * inside the Jump call, the collider and the permission to jump come back part way, and the end
 * commands run when the arc lands. Targets are worked out from the start point and the number of
 * jumps, so the tests compare positions with Line(n). A racer needs SetCanMove(true) before it
 * will jump. Later cases cut a jump short by destroying the component or by disabling and enabling
 * the base object.
 */
#include "game/players/jumping/jumpable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/core/base_objects/base_object_commands/i_base_object_command.h"
#include "tests/game/players/jumping/racer_fixture.h"

namespace GameLogic::Components {
namespace {

using GameCore::BaseObjects::BaseObject;
using GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand;
using GameCore::BaseObjects::BaseObjectCommands::IBaseObjectCommand;
using racer_test::kCadenceFrames;
using racer_test::kColliderFrames;
using racer_test::kDistance;
using racer_test::kJumpFrames;
using racer_test::Racer;
using racer_test::RacerScene;

// No component is zero, so a target that lost the start point's x, y or z would show in the
// position checks.
const engine::Vec3 kStart(1.0f, 0.5f, 10.0f);

engine::Vec3 Line(int line) { return kStart + engine::Vec3(0.0f, 0.0f, kDistance * static_cast<float>(line)); }

// Records the line count each time it runs, and the invoker it was given.
struct LineProbe : IBaseObjectCommand {
  explicit LineProbe(const Jumpable& jumpable) : jumpable(jumpable) {}
  void Execute(BaseObject& invoker) override {
    lines.push_back(jumpable.Jumps());
    invokers.push_back(&invoker);
  }
  const Jumpable& jumpable;
  std::vector<int> lines;
  std::vector<BaseObject*> invokers;
};

TEST(Jumpable, OneJumpRunsOnItsTimeline) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  int ended = 0;
  ActionBaseObjectCommand countEnd([&] { ++ended; });
  racer.jumpable->EndJump().Insert(&countEnd);

  racer.jumpable->Jump();
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
  EXPECT_FALSE(racer.collider->Enabled()) << "zones must not see the racer as it takes off";
  EXPECT_FALSE(racer.CanJump());

  struct Checkpoint {
    int frame;  // frames after the one of the jump
    bool collider;
    bool canJump;
    int ended;
  };
  const Checkpoint timeline[] = {
      {1, false, false, 0},
      {kColliderFrames - 1, false, false, 0},
      {kColliderFrames, true, false, 0},  // 20% of the jump
      {kCadenceFrames - 1, true, false, 0},
      {kCadenceFrames, true, true, 0},  // 60%
      {kJumpFrames - 1, true, true, 0},
      {kJumpFrames, true, true, 1},  // the arc completes
      {kJumpFrames + 10, true, true, 1},
  };
  int frame = 0;
  for (const Checkpoint& c : timeline) {
    // Checkpoints count from the jump, so only the difference is run: going from 4 to 11 takes 7
    // frames.
    s.Frames(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    EXPECT_EQ(racer.collider->Enabled(), c.collider);
    EXPECT_EQ(racer.CanJump(), c.canJump);
    EXPECT_EQ(ended, c.ended);
  }
  EXPECT_EQ(racer.Position(), Line(1));
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 0);
}

TEST(Jumpable, StartCommandsSeeTheNewLineAndTheRacer) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  LineProbe probe(*racer.jumpable);
  racer.jumpable->StartJump().Insert(&probe);

  racer.jumpable->Jump();
  s.Frames(kJumpFrames);
  // No frame follows this jump, yet the probe already holds 2: the count goes up before the start
  // commands run, and both happen inside Jump.
  racer.jumpable->Jump();
  EXPECT_EQ(probe.lines, (std::vector<int>{1, 2}));
  EXPECT_EQ(probe.invokers, (std::vector<BaseObject*>{racer.base, racer.base}));
}

TEST(Jumpable, TheTargetComesFromTheStartPointNotFromWhereTheRacerStands) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  racer.jumpable->Jump();
  s.Frames(kJumpFrames);
  // Pushed aside and up by an obstacle between two jumps.
  racer.root->GetTransform().SetPosition(engine::Vec3(4.0f, 3.0f, Line(1).z + 0.7f));
  racer.jumpable->Jump();
  s.Frames(kJumpFrames);
  // Line(2) has z 10 + 2 * 2 = 14. Measured from where the racer was pushed to, 12.7, it would be
  // 14.7, and x and y would have stayed at 4 and 3.
  EXPECT_EQ(racer.Position(), Line(2));
}

TEST(Jumpable, ANewJumpLeavesThePreviousArcRunningToItsEnd) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  int ended = 0;
  ActionBaseObjectCommand countEnd([&] { ++ended; });
  racer.jumpable->EndJump().Insert(&countEnd);

  racer.jumpable->Jump();
  s.Frames(kCadenceFrames);
  racer.jumpable->Jump();
  EXPECT_EQ(racer.jumpable->Jumps(), 2);
  // 8 more frames bring the first arc to its 20th; the second, begun at frame 12, needs until
  // frame 32, which the 12 frames after that supply.
  s.Frames(kJumpFrames - kCadenceFrames);
  EXPECT_EQ(ended, 1) << "the first arc completes while the second runs";
  s.Frames(kCadenceFrames);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(racer.Position(), Line(2));
}

TEST(Jumpable, AnArcOutlivingItsJumpableLandsWithoutCallingBack) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  int ended = 0;
  ActionBaseObjectCommand countEnd([&] { ++ended; });
  racer.jumpable->EndJump().Insert(&countEnd);
  racer.jumpable->Jump();
  s.Frames(2);
  // Only the component goes. The root and its tween remain, so the racer still reaches the line,
  // but the end command is no longer run.
  s.world.Destroy(*racer.jumpable);
  s.Frames(kJumpFrames);
  EXPECT_EQ(racer.Position(), Line(1));
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 0);
}

TEST(Jumpable, CanMoveFalseFreezesJumpingButNotAJumpUnderWay) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(false);
  racer.jumpable->Execute();
  s.Frames(kJumpFrames);
  EXPECT_EQ(racer.jumpable->Jumps(), 0);
  EXPECT_EQ(racer.Position(), kStart);

  racer.SetCanMove(true);
  racer.jumpable->Execute();
  s.Frames(2);
  racer.SetCanMove(false);  // finishing the round mid-jump
  s.Frames(kJumpFrames);
  EXPECT_EQ(racer.Position(), Line(1));
  // The delayed steps ran although CanMove was already false. CanJump is true again here, so it is
  // CanMove alone that stops the next Execute.
  EXPECT_TRUE(racer.CanJump());
  EXPECT_TRUE(racer.collider->Enabled());
  racer.jumpable->Execute();
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
}

TEST(Jumpable, AfterARespawnTheFirstJumpLandsOnLineOne) {
  struct Case {
    const char* when;
    int framesIntoLastJump;  // after three jumps
  };
  const Case cases[] = {{"standing", kJumpFrames}, {"mid-jump", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    RacerScene s;
    Racer racer = s.Place("templates/racer", kStart);
    racer.SetCanMove(true);
    for (int i = 0; i < 3; ++i) {
      racer.jumpable->Jump();
      // At 2 frames into the third jump the collider is still off and CanJump false, so the
      // mid-jump case shows that the respawn restores both.
      s.Frames(i < 2 ? kJumpFrames : c.framesIntoLastJump);
    }
    ASSERT_EQ(racer.jumpable->Jumps(), 3);

    // Knocked out, then put back on the start point the way the spawner respawns a racer.
    s.world.Tweens().Kill(*racer.root);
    // The tweens are killed before this, since a running arc would go on moving the root after it
    // is put back; the disable and enable then clear the count.
    racer.base->DisableObject();
    racer.root->GetTransform().SetPosition(kStart);
    racer.base->EnableObject();
    EXPECT_EQ(racer.jumpable->Jumps(), 0);
    EXPECT_TRUE(racer.CanJump());
    EXPECT_TRUE(racer.collider->Enabled());

    racer.jumpable->Jump();
    s.Frames(kJumpFrames);
    EXPECT_EQ(racer.jumpable->Jumps(), 1);
    EXPECT_EQ(racer.Position(), Line(1));
  }
}

TEST(Jumpable, ARespawnDropsTheTimingOfTheJumpItCutShort) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.SetCanMove(true);
  racer.jumpable->Jump();
  s.Frames(2);

  // Respawned early in that jump, then off again at once.
  s.world.Tweens().Kill(*racer.root);
  racer.base->DisableObject();
  racer.base->EnableObject();
  racer.jumpable->Jump();

  // The cut-short jump's own steps would have come due by now; only the new jump's count.
  s.Frames(kCadenceFrames - 2);
  // 12 frames have passed since the first jump but only 10 since the second, so a leftover 60%
  // step would have made this true.
  EXPECT_FALSE(racer.CanJump()) << "re-armed by the jump the respawn cut short";
  s.Frames(2);
  EXPECT_TRUE(racer.CanJump());
}

TEST(Jumpable, ResetYTakesTheRacerBackToItsLineHeightOnly) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", kStart);
  racer.root->GetTransform().SetPosition(engine::Vec3(4.0f, 3.0f, 11.0f));
  racer.jumpable->ResetY();
  s.Frames(8);  // 0.2 s
  EXPECT_EQ(racer.Position(), engine::Vec3(4.0f, kStart.y, 11.0f));
}

TEST(Jumpable, WithoutAPlayerIdentityNothingStopsIt) {
  RacerScene s;
  Racer hopper = s.Place("templates/hopper", kStart);
  // Guards the premise: with no identity there is no CanMove to read, and Execute must jump
  // without one.
  ASSERT_EQ(hopper.identity, nullptr);
  hopper.jumpable->Execute();
  s.Frames(40);  // its jump lasts 1 s
  EXPECT_EQ(hopper.jumpable->Jumps(), 1);
  EXPECT_EQ(hopper.Position(), kStart + engine::Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace GameLogic::Components
