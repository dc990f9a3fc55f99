/*
 * Runs JumpCommand straight on a base object, with no pointer or listener in between, and checks
 * by the Jumpable's count whether a jump came of it. An object with no Jumpable is left where it
 * was, without an error being logged.
 */
#include "game/players/jumping/jump_command.h"

#include <gtest/gtest.h>

#include "tests/game/players/jumping/racer_fixture.h"

namespace GameLogic::Commands::Jumpable {
namespace {

using racer_test::Racer;
using racer_test::RacerScene;

TEST(JumpCommand, OnAnEntityWithoutJumpableDoesNothing) {
  RacerScene s;
  engine::SceneObject& crate = s.world.CreateObject("Crate");
  auto& base = crate.AddComponent<GameCore::BaseObjects::BaseObject>();
  JumpCommand command;
  command.Execute(base);
  s.Frames(5);
  EXPECT_EQ(crate.GetTransform().Position(), engine::Vec3(0.0f));
  EXPECT_EQ(s.sink->Count(engine::LogLevel::Error), 0);
}

TEST(JumpCommand, JumpsOnlyARacerThatIsReady) {
  struct Case {
    const char* state;
    bool canJump;
    bool canMove;
    int jumps;
  };
  const Case cases[] = {
      {"ready", true, true, 1},
      {"mid-jump", false, true, 0},
      {"may not move", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A new scene for each row starts the count at 0, so jumps can be compared as a total.
    RacerScene s;
    Racer racer = s.Place("templates/racer", engine::Vec3(0.0f));
    racer.SetCanMove(c.canMove);
    racer.jumpable->CanJump().SetValue(c.canJump);
    JumpCommand command;
    command.Execute(*racer.base);
    EXPECT_EQ(racer.jumpable->Jumps(), c.jumps);
  }
}

}  // namespace
}  // namespace GameLogic::Commands::Jumpable
