/*
 * Checks when Invoke and InvokeRepeating run a host's methods by name, and what CancelInvoke and
 * IsInvoking do to and say about pending calls. A test schedules calls on a TestHost, advances the
 * world by frames of a chosen step, and compares what the host recorded: the frames of its pings,
 * and counts of pongs and failures. Frames count from 1, so a call due at time t runs in the first
 * frame whose time has reached t. Where order matters, the onPing hooks append to a shared trace.
 * Errors are read from the world's log.
 */
#include "engine/calls/delayed_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/type_builder.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/support/routine_test_world.h"

namespace engine::routine_test {
namespace {

// A power of two, so sums of steps are exact in binary and the expected frame numbers do not
// depend on rounding.
constexpr float kStep = 0.25f;

// Gives a test a fresh world, host and log as its own members. The table tests use plain TEST and
// build a RoutineTestWorld per case, so that no schedule leaks from one case to the next.
class DelayedCallsTest : public ::testing::Test, protected RoutineTestWorld {};

struct OnceCase {
  const char* name;
  float delay;
  float step;
  float timeScale;
  std::vector<uint64_t> frames;  // of the calls, within 12 frames
};

TEST(DelayedCallTiming, InvokeCallsOnceInTheFirstCallsPhaseItsDelayHasPassed) {
  // At a step of 0.25, a delay of 0.6 is first passed at 0.75, in frame 3. At half speed a frame
  // adds only 0.125, so a delay of 1.0 takes 8 frames. Three exact steps of 0.1f make about
  // 0.300000004, a little under 0.3f at about 0.300000012, and the call must still come in frame 3
  // rather than 4.
  const OnceCase cases[] = {
      {"whole steps", 1.0f, kStep, 1, {4}},
      {"between steps", 0.6f, kStep, 1, {3}},
      {"float steps that fall just short", 0.3f, 0.1f, 1, {3}},
      {"no delay: the next calls phase", 0, kStep, 1, {1}},
      {"negative delay: the next calls phase", -2, kStep, 1, {1}},
      {"half speed", 1.0f, kStep, 0.5f, {8}},
      {"time scale 0: never", 0.5f, kStep, 0, {}},
  };
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    w.world.Time().SetTimeScale(c.timeScale);
    w.host.Invoke("Ping", c.delay);
    w.world.Run(12, c.step);
    EXPECT_EQ(w.host.pingFrames, c.frames);
  }
}

TEST_F(DelayedCallsTest, InvokeRepeatingCallsAfterTheDelayThenEveryRate) {
  host.InvokeRepeating("Ping", 0.5f, 1.0f);
  world.Run(15, kStep);
  // Due at 0.5, 1.5, 2.5 and 3.5 s, which are frames 2, 6, 10 and 14 at 0.25 s a frame.
  EXPECT_EQ(host.pingFrames, (std::vector<uint64_t>{2, 6, 10, 14}));
}

TEST_F(DelayedCallsTest, RepeatingFasterThanTheFrameRateCallsOncePerFrame) {
  // Ten periods fit into one frame of 1 s, yet the method runs once in it: periods that were
  // missed are not made up within the frame.
  host.InvokeRepeating("Ping", 0, 0.1f);
  world.Run(4, 1.0f);
  EXPECT_EQ(host.pingFrames, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(DelayedCallsTest, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
  SceneObject& otherObject = world.CreateObject("Other");
  TestHost& other = otherObject.AddComponent<TestHost>();
  std::vector<std::string> trace;
  host.onPing = [&] { trace.push_back("clock ping"); };
  other.onPing = [&] { trace.push_back("other ping"); };
  host.Invoke("Ping", 0.75f);
  other.Invoke("Ping", 0.5f);
  host.InvokeRepeating("Ping", 0.5f, 10.0f);
  other.InvokeRepeating("Ping", 0.25f, 0.25f);
  // A single tick makes all four calls due. By due time they are other's repeating one at 0.25,
  // then two at 0.5 in the order they were scheduled, other's before host's, then host's at 0.75.
  // The repeating call at 0.25 runs once here although it would fit four times.
  world.Tick(1.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"other ping", "other ping", "clock ping", "clock ping"}));
}

struct SchedulePlace {
  const char* name;
  // Arranges for `schedule` to run during frame 2.
  std::function<void(RoutineTestWorld&, std::function<void()> schedule)> arrange;
  // Either 2 or 3: the frame in which a call scheduled during frame 2 without delay must run.
  uint64_t callFrame;
};

// The action is taken by value so that the coroutine keeps its own copy across the waits; the
// world is held by reference and must outlive the routine.
Routine RunAtFrameTwo(World& world, std::function<void()> action) {
  while (world.Time().FrameCount() < 2) co_await WaitFrame();
  action();
}

TEST(DelayedCallTiming, CallWithoutDelayRunsInTheFirstCallsPhaseAfterItWasScheduled) {
  const SchedulePlace places[] = {
      {"in Update: the same frame",
       [](RoutineTestWorld& w, auto schedule) { w.host.onUpdate = [&w, schedule] { if (w.Frame() == 2) schedule(); }; },
       2},
      {"in a routine: the same frame",
       [](RoutineTestWorld& w, auto schedule) { w.host.StartRoutine(RunAtFrameTwo(w.world, schedule)); }, 2},
      {"in a delayed call: the next frame",
       [](RoutineTestWorld& w, auto schedule) {
         // The outer call is due at 0.5 s, in frame 2, so schedule runs while that frame's calls
         // are being made, and the new call must wait for the next calls phase.
         w.host.onPing = [&w, schedule] { if (w.Frame() == 2) schedule(); };
         w.host.Invoke("Ping", 2 * kStep);
       },
       3},
      {"in LateUpdate: the next frame",
       [](RoutineTestWorld& w, auto schedule) {
         w.host.onLateUpdate = [&w, schedule] { if (w.Frame() == 2) schedule(); };
       },
       3},
  };
  for (const SchedulePlace& place : places) {
    SCOPED_TRACE(place.name);
    RoutineTestWorld w;
    place.arrange(w, [&w] { w.host.Invoke("Pong", 0); });
    w.world.Run(2, kStep);
    // After frame 2 the call has run only where it was scheduled ahead of that frame's calls
    // phase. The check after two more frames shows that the others ran too, and that none ran
    // twice.
    EXPECT_EQ(w.host.pongs, place.callFrame == 2 ? 1 : 0);
    w.world.Run(2, kStep);
    EXPECT_EQ(w.host.pongs, 1);
  }
}

TEST_F(DelayedCallsTest, CallThatSchedulesItselfWithoutDelayRunsOncePerFrame) {
  // If a call without delay could join the phase that is already running, this would schedule and
  // run itself without end inside one frame.
  host.onPing = [&] { host.Invoke("Ping", 0); };
  host.Invoke("Ping", 0);
  world.Run(3, kStep);
  EXPECT_EQ(host.pingFrames, (std::vector<uint64_t>{1, 2, 3}));
}

// ---------------------------------------------------------------- cancelling, IsInvoking

struct CancelCase {
  const char* name;
  std::function<void(TestHost&)> cancel;
  bool pingsLeft;
  bool pongsLeft;
};

TEST(DelayedCallCancel, CancelByNameOrAllEndsOnlyThisHostsCalls) {
  const CancelCase cases[] = {
      {"by name", [](TestHost& h) { h.CancelInvoke("Ping"); }, false, true},
      {"all", [](TestHost& h) { h.CancelInvoke(); }, false, false},
      {"a name it has no call of", [](TestHost& h) { h.CancelInvoke("Fail"); }, true, true},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    // A second host on the same object, with a call of the same name: cancelling goes by
    // component, not by object.
    TestHost& other = w.object.AddComponent<TestHost>();
    w.host.InvokeRepeating("Ping", kStep, kStep);
    w.host.Invoke("Ping", 1.0f);
    w.host.Invoke("Pong", 1.0f);
    other.Invoke("Ping", 1.0f);
    // Lets the repeating call run once before the cancel, so the cases also cover a repeating call
    // that has already been rescheduled.
    w.world.Tick(kStep);
    c.cancel(w.host);
    EXPECT_EQ(w.host.IsInvoking("Ping"), c.pingsLeft);
    EXPECT_EQ(w.host.IsInvoking("Pong"), c.pongsLeft);
    EXPECT_TRUE(other.IsInvoking("Ping"));
    w.world.Run(4, kStep);
    // Uncancelled, the repeating call runs in frames 1 to 5 and the single one in frame 4, which
    // makes 6. Cancelled after the first tick, only the ping of frame 1 remains.
    EXPECT_EQ(w.host.pingFrames.size(), c.pingsLeft ? 6u : 1u);
    EXPECT_EQ(w.host.pongs, c.pongsLeft ? 1 : 0);
    EXPECT_EQ(other.pingFrames, (std::vector<uint64_t>{4}));
    // Cancelling a name without pending calls is not an error and logs nothing.
    EXPECT_EQ(w.log->entries.size(), 0u);
  }
}

// Calls cancelled from the middle of a long schedule leave every other call in its due order.
TEST_F(DelayedCallsTest, CancellingAmongManyCallsKeepsTheRestInDueOrder) {
  constexpr int kHosts = 40;
  std::vector<TestHost*> hosts;
  std::vector<int> trace;
  std::vector<std::pair<int, int>> expected;  // (turn, host) of the calls that stay
  for (int i = 0; i < kHosts; ++i) {
    TestHost& h = world.CreateObject("host" + std::to_string(i)).AddComponent<TestHost>();
    h.onPing = [&trace, i] { trace.push_back(i); };
    // 17 and 40 share no factor, so the products modulo 40 hit each value once: host 1 gets turn
    // 18, host 2 turn 35, host 3 turn 12. Turn n is due in frame n.
    const int turn = (i * 17) % kHosts + 1;  // every turn taken once, in a shuffled order
    h.Invoke("Ping", turn * kStep);
    if (i % 3 != 0) expected.emplace_back(turn, i);
    hosts.push_back(&h);
  }
  // Removes every third host's call. Because the turns are shuffled, the gaps fall all over the
  // schedule instead of at one end.
  for (int i = 0; i < kHosts; i += 3) hosts[i]->CancelInvoke("Ping");
  for (int i = 0; i < kHosts; ++i) EXPECT_EQ(hosts[i]->IsInvoking("Ping"), i % 3 != 0) << i;
  world.Run(kHosts + 1, kStep);
  // Pairs sort by turn first, and the turns are unique, so this gives the due order of the calls
  // that stay.
  std::sort(expected.begin(), expected.end());
  std::vector<int> order;
  for (const auto& [turn, i] : expected) order.push_back(i);
  EXPECT_EQ(trace, order);
}

TEST_F(DelayedCallsTest, IsInvokingWhileACallIsPending) {
  EXPECT_FALSE(host.IsInvoking("Ping"));
  host.Invoke("Ping", 0.5f);
  EXPECT_TRUE(host.IsInvoking("Ping"));
  EXPECT_FALSE(host.IsInvoking("Pong"));
  world.Run(2, kStep);
  EXPECT_FALSE(host.IsInvoking("Ping"));

  host.InvokeRepeating("Pong", 0, 1.0f);
  world.Run(6, kStep);
  // Unlike a single call, a repeating one still counts as pending after it has run.
  EXPECT_TRUE(host.IsInvoking("Pong"));
}

TEST_F(DelayedCallsTest, RepeatingCallCanCancelItselfWhileItRuns) {
  host.onPing = [&] {
    // The host records the frame before it calls onPing, so a size of 2 means the second call is
    // running now. The cancel must also stop the rescheduling that would otherwise follow this
    // call.
    if (host.pingFrames.size() == 2) host.CancelInvoke("Ping");
  };
  host.InvokeRepeating("Ping", kStep, kStep);
  world.Run(5, kStep);
  EXPECT_EQ(host.pingFrames, (std::vector<uint64_t>{1, 2}));
  EXPECT_FALSE(host.IsInvoking("Ping"));
}

// ---------------------------------------------------------------- near and far calls

// Frames of 0.25 s: a call is due in frame round(due / 0.25).
struct ScheduleCase {
  const char* name;
  float step;
  std::vector<std::pair<float, int>> calls;  // (delay, tag), scheduled in this order at time 0
  std::vector<int> expected;  // tags in the order they ran
};

TEST(DelayedCallOrder, CallsRunInDueOrderThenSchedulingOrderWhereverTheyWaited) {
  // The delays run from 0 to 100 s and the steps from 0.25 to 200 s, so calls come due singly,
  // together, or all in one frame. Equal delays such as the two of 30 s must keep the order of
  // scheduling: tag 0 before tag 4.
  const ScheduleCase cases[] = {
      {"same due time, one after another", kStep, {{1.0f, 0}, {1.0f, 1}, {1.0f, 2}, {1.0f, 3}}, {0, 1, 2, 3}},
      {"within one frame, scheduled latest first", kStep, {{0.9f, 0}, {0.8f, 1}, {0.7f, 2}, {0.6f, 3}}, {3, 2, 1, 0}},
      {"within a few milliseconds", kStep, {{0.503f, 0}, {0.501f, 1}, {0.502f, 2}, {0.501f, 3}}, {1, 3, 2, 0}},
      {"far and near", kStep, {{30.0f, 0}, {2.0f, 1}, {100.0f, 2}, {9.0f, 3}, {30.0f, 4}}, {1, 3, 0, 4, 2}},
      {"one step past them all", 200.0f, {{30.0f, 0}, {2.0f, 1}, {100.0f, 2}, {9.0f, 3}, {30.0f, 4}, {0, 5}},
       {5, 1, 3, 0, 4, 2}},
      {"one step past the near ones", 20.0f, {{30.0f, 0}, {2.0f, 1}, {9.0f, 2}, {15.0f, 3}, {25.0f, 4}},
       {1, 2, 3, 4, 0}},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    std::vector<int> trace;
    std::vector<TestHost*> hosts;
    for (const auto& [delay, tag] : c.calls) {
      TestHost& h = w.world.CreateObject("host" + std::to_string(tag)).AddComponent<TestHost>();
      h.onPing = [&trace, tag] { trace.push_back(tag); };
      h.Invoke("Ping", delay);
      hosts.push_back(&h);
    }
    // Covers more than 120 s at any step, past the longest delay of 100 s: 481 frames at 0.25 s, 7
    // at 20 s and 2 at 200 s.
    w.world.Run(static_cast<int>(std::ceil(120.0f / c.step)) + 1, c.step);
    EXPECT_EQ(trace, c.expected);
  }
}

// A call scheduled long ago waits apart from the near ones until its time comes near; then it
// keeps its place among calls due at the same time that were scheduled after it.
TEST_F(DelayedCallsTest, FarCallKeepsItsPlaceAmongLaterCallsDueAtTheSameTime) {
  std::vector<std::string> trace;
  TestHost& early = world.CreateObject("Early").AddComponent<TestHost>();
  TestHost& late = world.CreateObject("Late").AddComponent<TestHost>();
  TestHost& sooner = world.CreateObject("Sooner").AddComponent<TestHost>();
  early.onPing = [&] { trace.push_back("early"); };
  late.onPing = [&] { trace.push_back("late"); };
  sooner.onPing = [&] { trace.push_back("sooner"); };
  early.Invoke("Ping", 20.0f);
  world.Run(64, kStep);  // 16 s
  // Due at 16 + 4 = 20 s, the same time as early's call made at the start. Early was scheduled
  // first and must run first. Sooner, due at 19.999 s, precedes both although it was scheduled
  // last of the three.
  late.Invoke("Ping", 4.0f);
  sooner.Invoke("Ping", 3.999f);
  early.Invoke("Pong", 4.0f);
  world.Run(15, kStep);
  // Frame 79 ends at 19.75 s, just before all three are due; frame 80 reaches 20 s.
  EXPECT_TRUE(trace.empty());
  world.Run(1, kStep);
  EXPECT_EQ(trace, (std::vector<std::string>{"sooner", "early", "late"}));
  EXPECT_EQ(early.pingFrames, (std::vector<uint64_t>{80}));
  EXPECT_EQ(early.pongs, 1);
}

struct BucketCancel {
  const char* name;
  std::vector<int> cancelled;  // of the hosts 0..5, all due at the same time
};

TEST(DelayedCallCancel, CancellingAmongCallsDueTogetherKeepsTheRestInOrder) {
  const BucketCancel cases[] = {
      {"the first", {0}}, {"one in the middle", {3}}, {"the last", {5}}, {"all but one", {0, 1, 2, 4, 5}},
      {"every other", {1, 3, 5}}, {"all", {0, 1, 2, 3, 4, 5}},
  };
  for (const BucketCancel& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    std::vector<int> trace;
    std::vector<TestHost*> hosts;
    for (int i = 0; i < 6; ++i) {
      TestHost& h = w.world.CreateObject("host" + std::to_string(i)).AddComponent<TestHost>();
      h.onPing = [&trace, i] { trace.push_back(i); };
      h.Invoke("Ping", 1.0f);
      hosts.push_back(&h);
    }
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
      // The hosts that are not cancelled are collected in scheduling order, which is also the
      // order they must run in since their due times are equal.
      if (std::find(c.cancelled.begin(), c.cancelled.end(), i) != c.cancelled.end()) hosts[i]->CancelInvoke("Ping");
      else expected.push_back(i);
    }
    // A call scheduled after the cancels, due with them, comes last.
    TestHost& after = w.world.CreateObject("after").AddComponent<TestHost>();
    after.onPing = [&trace] { trace.push_back(6); };
    after.Invoke("Ping", 1.0f);
    expected.push_back(6);
    w.world.Run(5, kStep);
    EXPECT_EQ(trace, expected);
  }
}

// One call cancels others due in the same frame, before and after it in the schedule, and
// schedules new ones due at once: the cancelled do not run, the new ones wait a frame.
TEST_F(DelayedCallsTest, CallsDueTogetherCanCancelAndScheduleEachOther) {
  std::vector<int> trace;
  std::vector<TestHost*> hosts;
  for (int i = 0; i < 4; ++i) {
    TestHost& h = world.CreateObject("host" + std::to_string(i)).AddComponent<TestHost>();
    h.onPing = [&trace, i] { trace.push_back(i); };
    hosts.push_back(&h);
  }
  hosts[1]->onPing = [&] {
    // Assigning onPing replaced the hook set in the loop, so this one has to record its own tag.
    trace.push_back(1);
    hosts[2]->CancelInvoke("Ping");
    hosts[0]->Invoke("Ping", 0);
    // This is an extra call: the one host 3 already has for this frame stays and still runs.
    hosts[3]->Invoke("Ping", -1.0f);
  };
  for (TestHost* h : hosts) h->Invoke("Ping", 0.5f);
  world.Run(2, kStep);
  EXPECT_EQ(trace, (std::vector<int>{0, 1, 3}));
  world.Run(1, kStep);
  // Host 3 comes before host 0 although it was scheduled second. Its delay of -1 puts its due time
  // earlier, so a negative delay still counts for the order even though the call waits for the
  // next frame.
  EXPECT_EQ(trace, (std::vector<int>{0, 1, 3, 3, 0}));
}

// "Ping" and "Pong" have the same length and first letter, so telling them apart takes a
// comparison of the whole name. The unequal counts, 3 and 6, would show a mix-up.
TEST_F(DelayedCallsTest, CallsOfMethodsWithNamesOfOneLengthReachTheirOwnMethod) {
  for (int i = 0; i < 3; ++i) {
    host.Invoke("Ping", 0);
    host.Invoke("Pong", 0);
    host.Invoke("Pong", 0);
  }
  world.Run(1, kStep);
  EXPECT_EQ(host.pingFrames.size(), 3u);
  EXPECT_EQ(host.pongs, 6);
}

class DerivedHost : public TestHost {};

TEST(DelayedCallTargets, MethodRegisteredOnABaseRunsOnADerivedHost) {
  TypeRegistry types = TestTypes();
  // Registers no methods for DerivedHost itself; Ping and Pong can only be found through the base.
  types.Add<DerivedHost>("DerivedHost", "Tests").Base<TestHost>();
  // The world gets a pointer to the registry, so types is declared first and outlives it.
  World world{WorldOptions{&types}};
  DerivedHost& derived = world.CreateObject("Derived").AddComponent<DerivedHost>();
  TestHost& plain = world.CreateObject("Plain").AddComponent<TestHost>();
  derived.Invoke("Ping", 0);
  plain.Invoke("Ping", 0);
  derived.InvokeRepeating("Pong", 0, kStep);
  world.Run(3, kStep);
  EXPECT_EQ(derived.pingFrames, (std::vector<uint64_t>{1}));
  EXPECT_EQ(plain.pingFrames, (std::vector<uint64_t>{1}));
  EXPECT_EQ(derived.pongs, 3);
}

// ---------------------------------------------------------------- bad calls, failing calls

struct BadCall {
  const char* name;
  std::function<void(RoutineTestWorld&)> schedule;
  std::vector<std::string> named;  // what the error line names
};

TEST(DelayedCallErrors, BadCallIsReportedAndNothingIsScheduled) {
  // NaN compares false with every number, so it has no place in an order by due time, and range
  // checks written as comparisons can let it through. It therefore has cases of its own, for
  // single and repeating calls.
  const BadCall cases[] = {
      {"unknown method", [](RoutineTestWorld& w) { w.host.Invoke("Honk", 0); }, {"TestHost", "Honk"}},
      {"unknown method, repeating", [](RoutineTestWorld& w) { w.host.InvokeRepeating("Honk", 0, 1); },
       {"TestHost", "Honk"}},
      {"type the registry does not know",
       [](RoutineTestWorld& w) { w.object.AddComponent<UnregisteredHost>().Invoke("Ping", 0); },
       {"UnregisteredHost", "Ping"}},
      {"method that takes an argument", [](RoutineTestWorld& w) { w.host.Invoke("Say", 0); }, {"TestHost", "Say"}},
      {"repeating at rate 0", [](RoutineTestWorld& w) { w.host.InvokeRepeating("Ping", 0, 0); },
       {"TestHost", "Ping", "rate"}},
      {"repeating at a negative rate", [](RoutineTestWorld& w) { w.host.InvokeRepeating("Ping", 0, -1); },
       {"TestHost", "Ping", "rate"}},
      {"delay that is not a number", [](RoutineTestWorld& w) { w.host.Invoke("Ping", std::nanf("")); },
       {"TestHost", "Ping", "delay"}},
      {"repeating after a delay that is not a number",
       [](RoutineTestWorld& w) { w.host.InvokeRepeating("Ping", std::nanf(""), 1); }, {"TestHost", "Ping", "delay"}},
  };
  for (const BadCall& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    c.schedule(w);
    // Fatal on a mismatch, because the next line takes the last log entry and needs one to exist.
    ASSERT_EQ(w.log->Count(LogLevel::Error), 1);
    const LogEntry& line = w.log->entries.back();
    for (const std::string& name : c.named) EXPECT_NE(line.text.find(name), std::string::npos) << line.text;
    // The same context is expected for the host and for the UnregisteredHost added to w.object, so
    // it does not depend on the component type.
    EXPECT_EQ(line.context, "Clock");
    EXPECT_FALSE(w.host.IsInvoking("Ping"));
    w.world.Run(4, kStep);
    EXPECT_TRUE(w.host.pingFrames.empty());
    // Still one error after four frames: the bad call is reported when it is scheduled and leaves
    // nothing behind to fail later.
    EXPECT_EQ(w.log->Count(LogLevel::Error), 1);
  }
}

TEST_F(DelayedCallsTest, ThrowingCallIsLoggedAndARepeatingOneKeepsItsSchedule) {
  host.Invoke("Fail", kStep);
  host.InvokeRepeating("Fail", 2 * kStep, 2 * kStep);
  host.InvokeRepeating("Ping", kStep, kStep);
  world.Run(6, kStep);
  EXPECT_EQ(host.fails, 4);  // once at frame 1; repeating at frames 2, 4, 6
  EXPECT_EQ(log->Count(LogLevel::Error), 4);
  const LogEntry& line = log->entries.back();
  EXPECT_NE(line.text.find("TestHost"), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("Fail"), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("the fuse blew"), std::string::npos) << line.text;
  EXPECT_EQ(line.context, "Clock");
  // Fail is scheduled ahead of Ping and throws in frame 1 when both are due, so six pings in six
  // frames show that an exception does not cost the other calls of a frame their turn.
  EXPECT_EQ(host.pingFrames.size(), 6u);
  // Only the repeating call can still be pending here, since the single one ran in frame 1.
  EXPECT_TRUE(host.IsInvoking("Fail"));
}

}  // namespace
}  // namespace engine::routine_test
