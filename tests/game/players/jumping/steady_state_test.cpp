// A racer hopping round after round costs no heap allocation once its first jumps have sized
// the engine's tween pool and call list: taps, jumps, their delayed steps and landings.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "tests/game/players/jumping/racer_fixture.h"

// Counts heap allocations while a test asks for it; everything else passes straight through.
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// GCC takes a replacement delete that frees what the replacement new took from malloc for a
// mismatch once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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

  countingAllocations = true;
  allocations = 0;
  for (int i = 0; i < 12; ++i) hop();
  countingAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(first.jumpable->Jumps(), 16);
  EXPECT_GE(landings, 14);
}

}  // namespace
}  // namespace GameLogic::Components
