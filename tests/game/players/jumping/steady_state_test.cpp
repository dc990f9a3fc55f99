// A racer hopping round after round costs no heap allocation once its first jumps have sized
// the engine's tween pool and call list: taps, jumps, their delayed steps and landings.
#include <gtest/gtest.h>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "tests/game/players/jumping/racer_fixture.h"
#include "tests/support/heap_counter.h"

namespace GameLogic::Components {
namespace {

using racer_test::kCadenceFrames;
using racer_test::Racer;
using racer_test::RacerScene;

TEST(JumpingSteadyState, HoppingOnTapsAllocatesNothing) {
  RacerScene s;
  Racer first = s.Place("templates/racer", engine::Vec3(0.0f));
  Racer second = s.Place("templates/racer", engine::Vec3(2.0f, 0.0f, 0.0f));
  first.SetCanMove(true);
  second.SetCanMove(true);
  int landings = 0;
  GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand land([&] { ++landings; });
  first.jumpable->EndJump().Insert(&land);
  // Taps at the fastest cadence keep two arcs of each racer in the air at once.
  auto hop = [&] {
    s.Tap();
    s.Frames(kCadenceFrames);
  };
  for (int i = 0; i < 4; ++i) hop();

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int i = 0; i < 12; ++i) hop();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(first.jumpable->Jumps(), 16);
  EXPECT_GE(landings, 14);
}

}  // namespace
}  // namespace GameLogic::Components
