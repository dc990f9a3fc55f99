/*
 * Checks when routines are resumed: in which phase of a frame, in what order and after how long a
 * wait, and what repeated starts and stops change. The routines append a frame number or a name to
 * a vector as they step, while the tests tick the world by hand and compare that record. Starting
 * a routine runs its first step at once, so a record begins with the frame of the start. Table
 * tests build a new world for each case, which makes their frame numbers count from 0 again.
 */
#include "engine/routines/routine_scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/support/routine_test_world.h"

namespace engine::routine_test {
namespace {

constexpr float kStep = 0.25f;

// Googletest constructs the fixture anew for each test, so no routine, call or log entry carries
// over from one to the next.
class RoutineSchedulerTest : public ::testing::Test, protected RoutineTestWorld {};

// ---------------------------------------------------------------- starting

TEST_F(RoutineSchedulerTest, RoutineIsCreatedWithoutRunningAndStartRunsItsFirstStepAtOnce) {
  std::vector<uint64_t> frames;
  // The last argument is the number of waits, so 1 gives two steps: one at the start and one after
  // the wait.
  Routine r = Stepper(world, frames, Wait::Frame, 0, 1);
  world.Run(3, kStep);
  EXPECT_TRUE(frames.empty());
  // An unstarted routine is in a third state, neither running nor done, and frames passing do not
  // change it.
  EXPECT_FALSE(r.IsRunning());
  EXPECT_FALSE(r.IsDone());

  host.StartRoutine(r);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3}));
  EXPECT_TRUE(r.IsRunning());
  world.Tick(kStep);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 4}));
  EXPECT_TRUE(r.IsDone());
}

struct StartPlace {
  const char* name;
  // Arranges for `start` to run during frame 2 (or right after it, between frames).
  std::function<void(RoutineTestWorld&, std::function<void()> start)> arrange;
};

// Started at frame 0, its two waits put the action into the routines phase of frame 2, so a
// routine gets started while others are being stepped. The action is taken by value to live in the
// coroutine frame across the waits.
Routine ThenRun(std::function<void()> action) {
  co_await WaitFrame();
  co_await WaitFrame();
  action();
}

TEST(RoutineSchedulerTiming, RoutineWaitingOneFrameContinuesInTheNextFramesRoutinesPhase) {
  const StartPlace places[] = {
      {"between frames", [](RoutineTestWorld& w, auto start) {
         w.world.Run(2, kStep);
         start();
       }},
      {"in Update", [](RoutineTestWorld& w, auto start) {
         // The hook stays set in later frames; the check on the frame number makes the start
         // happen once.
         w.host.onUpdate = [&w, start] { if (w.Frame() == 2) start(); };
         w.world.Run(2, kStep);
       }},
      {"in another routine's step", [](RoutineTestWorld& w, auto start) {
         w.host.StartRoutine(ThenRun(start));
         w.world.Run(2, kStep);
       }},
      {"in LateUpdate", [](RoutineTestWorld& w, auto start) {
         w.host.onLateUpdate = [&w, start] { if (w.Frame() == 2) start(); };
         w.world.Run(2, kStep);
       }},
  };
  for (const StartPlace& place : places) {
    SCOPED_TRACE(place.name);
    RoutineTestWorld w;
    std::vector<uint64_t> frames;
    place.arrange(w, [&] { w.host.StartRoutine(Stepper(w.world, frames, Wait::Frame, 0, 2)); });
    w.world.Run(3, kStep);
    // Wherever in frame 2 the start falls, that frame is recorded once. A routine started in
    // Update or by another routine must not get a second step in the same frame's routines phase,
    // which would show as {2, 2, 3}.
    EXPECT_EQ(frames, (std::vector<uint64_t>{2, 3, 4}));
  }
}

Routine Tracing(std::vector<std::string>& trace, const char* name) {
  for (;;) {
    trace.push_back(name);
    co_await WaitFrame();
  }
}

TEST_F(RoutineSchedulerTest, RoutinesRunAfterUpdateAndBeforeDelayedCallsAndLateUpdateInStartOrder) {
  std::vector<std::string> trace;
  world.Tick(kStep);
  host.onUpdate = [&] { trace.push_back("update"); };
  host.onLateUpdate = [&] { trace.push_back("late update"); };
  host.onPing = [&] { trace.push_back("call"); };
  // With a delay of one step the first call falls due in the very frame that is traced below.
  host.InvokeRepeating("Ping", kStep, kStep);
  host.StartRoutine(Tracing(trace, "first"));
  host.StartRoutine(Tracing(trace, "second"));
  // Drops the entries that the two first steps made inside StartRoutine, leaving only what the
  // scheduler runs.
  trace.clear();
  world.Tick(kStep);
  EXPECT_EQ(trace, (std::vector<std::string>{"update", "first", "second", "call", "late update"}));
}

// ---------------------------------------------------------------- waits

struct WaitCase {
  const char* name;
  Wait wait;
  float seconds;
  float step;
  float timeScale;
  // May hold fewer than three entries when a wait outlasts the run: at half speed one second takes
  // 8 frames, so the third step would come at frame 16.
  std::vector<uint64_t> frames;  // of the three steps, within 12 frames
};

TEST_F(RoutineSchedulerTest, WaitsEndAtTheFirstRoutinesPhaseTheirTimeHasPassed) {
  // Each wait counts from the step that began it, and time overshot is not carried over: 0.6 s
  // ends at frame 3 (0.75 s), and the next one at frame 6 rather than 5. Three exact steps of 0.1f
  // make about 0.3000000045, a little under 0.3f at about 0.3000000119, yet the wait must end at
  // frame 3, not 4. Zero and negative times still cost one frame.
  const WaitCase cases[] = {
      {"one frame", Wait::Frame, 0, kStep, 1, {0, 1, 2}},
      {"one frame, at time scale 0", Wait::Frame, 0, kStep, 0, {0, 1, 2}},
      {"game seconds in whole steps", Wait::GameSeconds, 1.0f, kStep, 1, {0, 4, 8}},
      {"game seconds between steps", Wait::GameSeconds, 0.6f, kStep, 1, {0, 3, 6}},
      {"game seconds whose float steps fall just short", Wait::GameSeconds, 0.3f, 0.1f, 1, {0, 3, 6}},
      {"game seconds at half speed", Wait::GameSeconds, 1.0f, kStep, 0.5f, {0, 8}},
      {"game seconds at double speed", Wait::GameSeconds, 1.0f, kStep, 2, {0, 2, 4}},
      {"zero game seconds: one frame", Wait::GameSeconds, 0, kStep, 1, {0, 1, 2}},
      {"negative game seconds: one frame", Wait::GameSeconds, -1, kStep, 1, {0, 1, 2}},
      {"game seconds stand still at time scale 0", Wait::GameSeconds, 0.5f, kStep, 0, {0}},
      {"real seconds", Wait::RealSeconds, 1.0f, kStep, 1, {0, 4, 8}},
      {"real seconds at time scale 0", Wait::RealSeconds, 1.0f, kStep, 0, {0, 4, 8}},
      {"real seconds at double speed", Wait::RealSeconds, 1.0f, kStep, 2, {0, 4, 8}},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    w.world.Time().SetTimeScale(c.timeScale);
    std::vector<uint64_t> frames;
    w.host.StartRoutine(Stepper(w.world, frames, c.wait, c.seconds, 2));
    w.world.Run(12, c.step);
    EXPECT_EQ(frames, c.frames);
  }
}

// ---------------------------------------------------------------- starting again, stopping

TEST_F(RoutineSchedulerTest, StartingARoutineThatRunsOrHasEndedDoesNothing) {
  SceneObject& otherObject = world.CreateObject("Other");
  TestHost& other = otherObject.AddComponent<TestHost>();
  std::vector<uint64_t> frames;
  Routine r = host.StartRoutine(Stepper(world, frames, Wait::Frame, 0, 2));
  // Neither the same host nor another one may enter the running routine a second time; that would
  // show as repeated frame numbers.
  host.StartRoutine(r);
  other.StartRoutine(r);
  world.Run(4, kStep);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
  ASSERT_TRUE(r.IsDone());

  host.StartRoutine(r);
  world.Run(2, kStep);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
  EXPECT_TRUE(r.IsDone());
  // Unlike a start on an inactive object, these starts are ignored without a warning.
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(RoutineSchedulerTest, StoppingARoutineThatEndedOrNeverStartedIsHarmless) {
  std::vector<uint64_t> finishedFrames;
  // With no waits the routine runs to its end inside StartRoutine, so it is already done when the
  // handle comes back.
  Routine finished = host.StartRoutine(Stepper(world, finishedFrames, Wait::Frame, 0, 0));
  std::vector<uint64_t> laterFrames;
  Routine later = Stepper(world, laterFrames, Wait::Frame, 0, 1);

  host.StopRoutine(finished);
  host.StopRoutine(later);
  host.StopRoutine(Routine());
  host.StopAllRoutines();
  EXPECT_TRUE(finished.IsDone());
  EXPECT_FALSE(later.IsRunning());
  EXPECT_FALSE(later.IsDone());

  // Stopping it did not use the unstarted routine up.
  world.Tick(kStep);
  host.StartRoutine(later);
  world.Tick(kStep);
  EXPECT_EQ(laterFrames, (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(log->entries.size(), 0u);
}

TEST_F(RoutineSchedulerTest, StoppedRoutineIsNeverResumedWhicheverComponentStopsIt) {
  // A second component on the same object, so the stop comes from a host that did not start the
  // routine.
  TestHost& sibling = object.AddComponent<TestHost>();
  std::vector<uint64_t> frames;
  Routine r = host.StartRoutine(Forever(world, frames));
  world.Run(2, kStep);
  sibling.StopRoutine(r);
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(r.IsRunning());
  world.Run(3, kStep);
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
}

TEST_F(RoutineSchedulerTest, StopAllRoutinesStopsOnlyThisHostsRoutines) {
  TestHost& sibling = object.AddComponent<TestHost>();
  std::vector<uint64_t> mine, mineToo, theirs;
  host.StartRoutine(Forever(world, mine));
  host.StartRoutine(Forever(world, mineToo));
  sibling.StartRoutine(Forever(world, theirs));
  host.StopAllRoutines();
  world.Run(2, kStep);
  // Only the step made at the start is left for the stopped two, while the sibling's routine adds
  // two frames to its own.
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_EQ(mineToo.size(), 1u);
  EXPECT_EQ(theirs.size(), 3u);
}

// A routine that, in its second step, stops `victim` and starts `child`.
Routine Meddler(Component& host, std::vector<std::string>& trace, Routine& victim, Routine child) {
  co_await WaitFrame();
  trace.push_back("meddler stops the victim");
  host.StopRoutine(victim);
  trace.push_back("meddler starts the child");
  host.StartRoutine(child);
  trace.push_back("meddler goes on");
  co_await WaitFrame();
  trace.push_back("meddler ends");
}

TEST_F(RoutineSchedulerTest, RoutineCanStopAnotherBeforeItsTurnAndStartOthers) {
  std::vector<std::string> trace;
  Routine victim;
  host.StartRoutine(Meddler(host, trace, victim, Tracing(trace, "child")));
  victim = host.StartRoutine(Tracing(trace, "victim"));  // after the meddler: its turn comes later
  trace.clear();

  world.Tick(kStep);
  // The child's first step runs nested inside StartRoutine, so its entry comes before "meddler
  // goes on". The victim was due later in this same phase and must be passed over, and the child
  // gets no further turn in it.
  EXPECT_EQ(trace, (std::vector<std::string>{"meddler stops the victim", "meddler starts the child", "child",
                                             "meddler goes on"}));
  EXPECT_TRUE(victim.IsDone());
  trace.clear();
  world.Tick(kStep);
  // From the next frame on the child takes its turn in start order, after the meddler.
  EXPECT_EQ(trace, (std::vector<std::string>{"meddler ends", "child"}));
}

}  // namespace
}  // namespace engine::routine_test
