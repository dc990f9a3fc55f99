// Once routines and delayed calls are running, frames cost no heap allocation.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/routine_test_world.h"
#include "tests/support/heap_counter.h"

namespace engine::routine_test {
namespace {

constexpr float kStep = 0.25f;

Routine Counting(int& steps, Wait wait, float seconds) {
  for (;;) {
    ++steps;
    switch (wait) {
      case Wait::Frame: co_await WaitFrame(); break;
      case Wait::GameSeconds: co_await WaitSeconds(seconds); break;
      case Wait::RealSeconds: co_await WaitRealSeconds(seconds); break;
    }
  }
}

Routine AwaitingInTurn(int& steps, Routine first, Routine second) {
  ++steps;
  co_await first;
  ++steps;
  co_await second;
  ++steps;
}

TEST(RoutineSteadyState, TickingRunningRoutinesAndRepeatingCallsAllocatesNothing) {
  RoutineTestWorld w;
  std::vector<TestHost*> hosts{&w.host};
  for (int i = 0; i < 8; ++i) hosts.push_back(&w.world.CreateObject("Extra").AddComponent<TestHost>());
  int steps = 0;
  Routine awaitedForever;
  for (TestHost* h : hosts) {
    h->StartRoutine(Counting(steps, Wait::Frame, 0));
    h->StartRoutine(Counting(steps, Wait::GameSeconds, 0.5f));
    awaitedForever = h->StartRoutine(Counting(steps, Wait::RealSeconds, 0.75f));
    h->InvokeRepeating("Pong", 0, kStep);
    h->InvokeRepeating("Pong", 0.1f, 1.0f);
    h->Invoke("Pong", 100.0f);
  }
  int awaitingSteps = 0;
  w.host.StartRoutine(AwaitingInTurn(awaitingSteps, awaitedForever, Routine()));
  w.world.Run(10, kStep);
  const int stepsBefore = steps;

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    w.world.Run(200, kStep);
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  EXPECT_GT(steps, stepsBefore + 200 * 9);
  EXPECT_EQ(awaitingSteps, 1);
  EXPECT_GT(w.host.pongs, 200);
}

// A worker that waits, then ends: what a knock-out or a pulse starts in a running game.
Routine Worker(int& ended, float seconds) {
  co_await WaitSeconds(seconds);
  ++ended;
}

// A routine of a size no other routine here has, stopped before it ends.
Routine Holding(int& steps) {
  char room[600] = {};
  for (;;) {
    steps += room[steps % 600] + 1;
    co_await WaitFrame();
  }
}

TEST(RoutineSteadyState, StartingRoutinesAgainReusesTheMemoryOfTheOnesThatEnded) {
  RoutineTestWorld w;
  int ended = 0;
  int steps = 0;
  // Once each kind of routine has run and ended, its memory is there for the next one.
  const auto round = [&] {
    for (int i = 0; i < 4; ++i) w.host.StartRoutine(Worker(ended, 0.5f));
    const Routine holding = w.host.StartRoutine(Holding(steps));
    w.world.Run(3, kStep);
    w.host.StopRoutine(holding);
  };
  round();
  const int endedBefore = ended;
  const int stepsBefore = steps;

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) round();
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(ended, endedBefore + 20 * 4);
  EXPECT_GT(steps, stepsBefore + 20);
}

// Cancelled calls leave their place in the schedule behind; a game that cancels and schedules
// far calls every frame must not see the schedule grow without end.
TEST(RoutineSteadyState, CancellingAndReschedulingFarCallsEveryFrameAllocatesNothing) {
  RoutineTestWorld w;
  TestHost& other = w.world.CreateObject("Other").AddComponent<TestHost>();
  w.host.InvokeRepeating("Pong", 0, kStep);
  other.Invoke("Ping", 1000.0f);
  const auto churn = [&] {
    for (int i = 0; i < 50; ++i) {
      w.host.Invoke("Ping", 100.0f + static_cast<float>(i));
      w.host.CancelInvoke("Ping");
    }
    w.world.Tick(kStep);
  };
  for (int frame = 0; frame < 10; ++frame) churn();

  long allocations = 0;
  {
    const hoptest::AllocationCounter counter;
    for (int frame = 0; frame < 200; ++frame) churn();
    allocations = counter.Count();
  }

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(w.host.pongs, 210);
  EXPECT_TRUE(w.host.pingFrames.empty());
  EXPECT_FALSE(w.host.IsInvoking("Ping"));
  EXPECT_TRUE(other.IsInvoking("Ping"));
}


}  // namespace
}  // namespace engine::routine_test
