// How a host's deactivation, disabling and destruction, and the time scale, reach its routines
// and delayed calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/support/routine_test_world.h"

namespace engine::routine_test {
namespace {

// A quarter is exact in binary, so adding up steps brings no rounding: a call repeating every
// kStep falls due once a frame, and one second is exactly four frames.
constexpr float kStep = 0.25f;

// The host sits on a child object, so changes can come from it or from its parent.
struct HostedWorld : RoutineTestWorld {
  // Members are initialised in declaration order, after the base: world and object already exist
  // here, and child has to stay declared before wheel, which is added to it.
  SceneObject& child = world.CreateObject("Wheel", &object.GetTransform());
  TestHost& wheel = child.AddComponent<TestHost>();
  std::vector<uint64_t> steps;
  Routine routine;
  int calls = 0;

  // A routine stepping every frame and a call repeating every frame, both hosted by the wheel.
  void StartBoth() {
    // The first step runs inside StartRoutine, so steps holds one entry before a frame has passed.
    // Over the same frames the step count is therefore one ahead of the call count.
    routine = wheel.StartRoutine(Forever(world, steps));
    // The call captures this and the routine writes to steps, so a HostedWorld must stay where it
    // was built.
    wheel.onPing = [this] { ++calls; };
    wheel.InvokeRepeating("Ping", kStep, kStep);
  }
};

struct Change {
  const char* name;
  std::function<void(HostedWorld&)> apply;
};

// Two frames give 1 + 2 = 3 steps and 2 calls. Three frames while inactive add three calls and no
// step, and two more after reactivation bring the calls to 7 with the steps still at 3.
TEST(RoutineHostLifecycle, DeactivationStopsRoutinesButNotDelayedCalls) {
  const Change changes[] = {
      {"its object", [](HostedWorld& w) { w.child.SetActive(false); }},
      {"its parent", [](HostedWorld& w) { w.object.SetActive(false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    HostedWorld w;
    w.StartBoth();
    w.world.Run(2, kStep);
    change.apply(w);
    // Checked before another frame runs: the routine ends within SetActive, not at the next
    // routines phase.
    EXPECT_TRUE(w.routine.IsDone());
    w.world.Run(3, kStep);
    EXPECT_EQ(w.steps.size(), 3u);
    EXPECT_EQ(w.calls, 5);
    EXPECT_TRUE(w.wheel.IsInvoking("Ping"));

    // Coming back does not bring a stopped routine back.
    w.object.SetActive(true);
    // Both objects are switched on, whichever was switched off, so the same lines serve both
    // cases.
    w.child.SetActive(true);
    w.world.Run(2, kStep);
    EXPECT_EQ(w.steps.size(), 3u);
    EXPECT_EQ(w.calls, 7);
  }
}

// The enabled flag plays no part for either: 1 + 2 + 3 = 6 steps and 2 + 3 = 5 calls, the same as
// for an enabled host.
TEST(RoutineHostLifecycle, DisablingTheComponentAloneStopsNeither) {
  HostedWorld w;
  w.StartBoth();
  w.world.Run(2, kStep);
  w.wheel.SetEnabled(false);
  w.world.Run(3, kStep);
  EXPECT_TRUE(w.routine.IsRunning());
  EXPECT_EQ(w.steps.size(), 6u);
  EXPECT_EQ(w.calls, 5);
}

TEST(RoutineHostLifecycle, DestructionStopsRoutinesAndCancelsDelayedCallsOfThatHostOnly) {
  const Change changes[] = {
      {"its object", [](HostedWorld& w) { w.world.Destroy(w.child); }},
      {"its parent", [](HostedWorld& w) { w.world.Destroy(w.object); }},
      {"the component", [](HostedWorld& w) { w.world.Destroy(w.wheel); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    HostedWorld w;
    // An unrelated host with the same load, started before the wheel's. It goes through 2 + 1 + 3
    // = 6 frames, hence 6 calls and, with the step made at the start, 7 steps.
    SceneObject& bystander = w.world.CreateObject("Bystander");
    TestHost& other = bystander.AddComponent<TestHost>();
    std::vector<uint64_t> otherSteps;
    Routine otherRoutine = other.StartRoutine(Forever(w.world, otherSteps));
    int otherCalls = 0;
    other.onPing = [&] { ++otherCalls; };
    other.InvokeRepeating("Ping", kStep, kStep);
    w.StartBoth();
    w.world.Run(2, kStep);

    change.apply(w);
    w.world.Tick(kStep);  // the host is alive until the end of this frame
    // The frame in which the host dies still counts in full: 1 + 2 + 1 = 4 steps and 2 + 1 = 3
    // calls. The next three frames must add nothing.
    EXPECT_EQ(w.steps.size(), 4u);
    EXPECT_EQ(w.calls, 3);
    EXPECT_TRUE(w.routine.IsDone());
    w.world.Run(3, kStep);
    EXPECT_EQ(w.steps.size(), 4u);
    EXPECT_EQ(w.calls, 3);

    EXPECT_TRUE(otherRoutine.IsRunning());
    EXPECT_EQ(otherSteps.size(), 7u);
    EXPECT_EQ(otherCalls, 6);
  }
}

// Each host's routines and calls are kept apart from the others', whatever order they were
// started in and whichever of them ended early: ending one host's touches no other's.
TEST(RoutineHostLifecycle, EndingHostsInterleavedWithOthersLeavesTheOthersWhole) {
  RoutineTestWorld w;
  constexpr int kHosts = 4;
  std::vector<TestHost*> hosts;
  // Sized before the first start because the routines write to these inner vectors by reference;
  // growing the outer vector later would move them away.
  std::vector<std::vector<uint64_t>> steps(kHosts * 3);
  std::vector<Routine> routines;
  std::vector<int> pings(kHosts, 0);
  for (int i = 0; i < kHosts; ++i) {
    hosts.push_back(&w.world.CreateObject("Host" + std::to_string(i)).AddComponent<TestHost>());
    hosts.back()->onPing = [&pings, i] { ++pings[static_cast<size_t>(i)]; };
  }
  // Starting round by round interleaves the hosts: host i's routines land at i, i + 4 and i + 8.
  // Rounds 0 and 2 schedule "Ping" and round 1 "Pong", so a host gets two pings and one pong a
  // frame.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < kHosts; ++i) {
      // The size is read before push_back adds the new handle, so it is the index the routine is
      // about to get, for example 5 for host 1 in round 1.
      routines.push_back(hosts[static_cast<size_t>(i)]->StartRoutine(Forever(w.world, steps[routines.size()])));
      hosts[static_cast<size_t>(i)]->InvokeRepeating(round == 1 ? "Pong" : "Ping", kStep, kStep);
    }
  const auto routineOf = [&](int host, int round) -> Routine& { return routines[static_cast<size_t>(round * kHosts + host)]; };
  hosts[1]->StopRoutine(routineOf(1, 1));  // from the middle of host 1's list
  hosts[2]->StopRoutine(routineOf(2, 2));  // its newest
  hosts[2]->CancelInvoke("Pong");
  w.world.Run(1, kStep);

  // Once the next frame is over this host is gone, so hosts[1] must not be used from there on. The
  // handles in routines can still be asked.
  w.world.Destroy(hosts[1]->Object());
  hosts[2]->Object().SetActive(false);
  w.world.Run(3, kStep);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(routineOf(0, round).IsRunning());
    EXPECT_TRUE(routineOf(1, round).IsDone());
    EXPECT_TRUE(routineOf(2, round).IsDone());
    EXPECT_TRUE(routineOf(3, round).IsRunning());
  }
  // Two pings a frame over 1 + 3 frames make 8. Host 2 reaches the same number although it was
  // deactivated after the first frame, but has no pongs, as those were cancelled before any frame
  // ran.
  EXPECT_EQ(pings[0], 2 * 4);
  EXPECT_EQ(pings[3], 2 * 4);
  EXPECT_EQ(hosts[0]->pongs, 4);
  EXPECT_EQ(pings[2], 2 * 4) << "deactivation leaves the calls";
  EXPECT_EQ(hosts[2]->pongs, 0);
  EXPECT_TRUE(hosts[2]->IsInvoking("Ping"));
  EXPECT_FALSE(hosts[2]->IsInvoking("Pong"));

  // Host 0's calls go; its routines and everything of host 3 stay.
  hosts[0]->CancelInvoke();
  EXPECT_FALSE(hosts[0]->IsInvoking("Ping"));
  EXPECT_TRUE(hosts[3]->IsInvoking("Ping"));
  EXPECT_TRUE(hosts[3]->IsInvoking("Pong"));
  w.world.Run(1, kStep);
  EXPECT_EQ(pings[0], 2 * 4);
  EXPECT_EQ(pings[3], 2 * 5);
  EXPECT_TRUE(routineOf(0, 0).IsRunning());
}

// A coroutine's parameters live in its frame, so the token is held until the frame is destroyed;
// the body has no end of its own.
Routine Holding(std::shared_ptr<int> token) {
  (void)token;
  for (;;) co_await WaitFrame();
}

TEST(RoutineHostLifecycle, RoutinesAndCallsStartedByADyingHostNeverRun) {
  HostedWorld w;
  std::weak_ptr<int> frame;
  // Runs while the host is being destroyed. Once it returns, its local token is gone, so an
  // expired pointer at the end shows that the new routine's frame did not stay behind.
  w.wheel.onDestroyed = [&] {
    auto token = std::make_shared<int>(0);
    frame = token;
    w.wheel.StartRoutine(Holding(token));
    w.wheel.onPing = [&] { ADD_FAILURE() << "a call of a destroyed host ran"; };
    w.wheel.Invoke("Ping", 0);
  };
  w.world.Destroy(w.child);
  w.world.Run(3, kStep);
  EXPECT_TRUE(frame.expired());
}

struct InactiveCase {
  const char* name;
  // Makes the host not active and returns it; `activate` makes it active again.
  std::function<TestHost&(HostedWorld&)> deactivate;
  std::function<void(HostedWorld&, TestHost&)> activate;
  const char* objectName;
};

TEST(RoutineHostLifecycle, StartOnAnInactiveObjectIsRefusedWithAWarning) {
  // The written return types matter: without them the lambdas would return a TestHost by value
  // instead of the host itself.
  const InactiveCase cases[] = {
      {"object inactive",
       [](HostedWorld& w) -> TestHost& {
         w.child.SetActive(false);
         return w.wheel;
       },
       [](HostedWorld& w, TestHost&) { w.child.SetActive(true); }, "Wheel"},
      {"parent inactive",
       [](HostedWorld& w) -> TestHost& {
         w.object.SetActive(false);
         return w.wheel;
       },
       [](HostedWorld& w, TestHost&) { w.object.SetActive(true); }, "Wheel"},
      {"object still being built",
       [](HostedWorld& w) -> TestHost& { return w.world.CreateDormantObject("Spare").AddComponent<TestHost>(); },
       [](HostedWorld& w, TestHost& h) { w.world.Awaken(h.Object()); }, "Spare"},
  };
  for (const InactiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    HostedWorld w;
    TestHost& h = c.deactivate(w);
    Routine r = h.StartRoutine(Forever(w.world, w.steps));
    w.world.Run(2, kStep);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_FALSE(r.IsRunning());
    // An assertion rather than an expectation, because back() needs at least one entry.
    ASSERT_EQ(w.log->Count(LogLevel::Warning), 1);
    const LogEntry& line = w.log->entries.back();
    EXPECT_NE(line.text.find("TestHost"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.objectName), std::string::npos) << line.text;

    // The refused routine was not used up.
    c.activate(w, h);
    h.StartRoutine(r);
    // Two frames have passed, and the first step runs within StartRoutine, so frame 2 is recorded
    // without another tick.
    EXPECT_EQ(w.steps, (std::vector<uint64_t>{2}));
  }
}

TEST(RoutineHostLifecycle, TimeScaleZeroFreezesGameTimeWaitsAndCallsWhileRealTimeWaitsGoOn) {
  HostedWorld w;
  std::vector<uint64_t> gameSteps, realSteps, frameSteps;
  w.wheel.StartRoutine(Stepper(w.world, gameSteps, Wait::GameSeconds, 1.0f, 1));
  w.wheel.StartRoutine(Stepper(w.world, realSteps, Wait::RealSeconds, 1.0f, 1));
  w.wheel.StartRoutine(Stepper(w.world, frameSteps, Wait::Frame, 0, 1));
  w.wheel.Invoke("Pong", 1.0f);

  // These two frames use up 0.5 of the one second of game time. The eight frozen ones lead to
  // frame 10, with the real wait over at frame 4, and frames 11 and 12 supply the missing half,
  // hence {0, 12}.
  w.world.Run(2, kStep);
  w.world.Time().SetTimeScale(0);
  w.world.Run(8, kStep);
  EXPECT_EQ(gameSteps, (std::vector<uint64_t>{0}));
  EXPECT_EQ(realSteps, (std::vector<uint64_t>{0, 4}));
  EXPECT_EQ(frameSteps, (std::vector<uint64_t>{0, 1}));
  EXPECT_EQ(w.wheel.pongs, 0);

  // Half a second of game time was left on both.
  w.world.Time().SetTimeScale(1);
  w.world.Run(1, kStep);
  EXPECT_EQ(gameSteps, (std::vector<uint64_t>{0}));
  EXPECT_EQ(w.wheel.pongs, 0);
  w.world.Run(1, kStep);
  EXPECT_EQ(gameSteps, (std::vector<uint64_t>{0, 12}));
  EXPECT_EQ(w.wheel.pongs, 1);
}

}  // namespace
}  // namespace engine::routine_test
