/*
 * Checks what a Routine handle reports and how long the coroutine frame behind it lives, through a
 * normal end, a stop, an exception, the loss of its host or world, and awaiting. Two probes make
 * the end of a frame visible: a shared token held as a coroutine parameter and watched through a
 * weak pointer, and a local whose destructor writes to a log. A started routine's frame goes when
 * the routine ends, even while handles remain, and an unstarted one's goes with its last handle. A
 * routine stopped during its own step keeps its frame until that step returns.
 */
#include "engine/routines/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "tests/support/routine_test_world.h"

namespace engine::routine_test {
namespace {

// The waits here count frames, not seconds, so the length of a step has no bearing on the expected
// numbers.
constexpr float kStep = 0.25f;

class RoutineTest : public ::testing::Test, protected RoutineTestWorld {};

// Tells whether a routine frame still exists: the frame keeps the token given to it as a
// parameter until the frame itself is destroyed.
struct FrameWatch {
  std::weak_ptr<int> watch;
  // The watch keeps only a weak pointer, so the caller has to pass the result straight on to a
  // routine; a copy kept elsewhere would make the frame look alive. A second call redirects the
  // watch to the new token.
  std::shared_ptr<int> Token() {
    auto token = std::make_shared<int>(0);
    watch = token;
    return token;
  }
  bool FrameAlive() const { return !watch.expired(); }
};

// Lasts as many frames as it has waits: with 0 it would end inside StartRoutine, with 2 it ends in
// the second frame after its start.
Routine Holding(std::shared_ptr<int> token, int waits) {
  (void)token;
  for (int i = 0; i < waits; ++i) co_await WaitFrame();
}

// ---------------------------------------------------------------- handles and frame lifetime

TEST_F(RoutineTest, EmptyHandleIsNeitherRunningNorDone) {
  Routine empty;
  EXPECT_FALSE(empty.IsRunning());
  EXPECT_FALSE(empty.IsDone());
  EXPECT_TRUE(empty == Routine());
}

TEST_F(RoutineTest, CopiesAreHandlesToTheSameRoutine) {
  FrameWatch frame;
  Routine original = Holding(frame.Token(), 1);
  Routine copy = original;
  EXPECT_TRUE(copy == original);
  // Equality is about identity: a second routine made by the same function is a different one.
  EXPECT_FALSE(copy == Holding(nullptr, 1));
  host.StartRoutine(original);
  EXPECT_TRUE(copy.IsRunning());
  world.Tick(kStep);
  EXPECT_TRUE(copy.IsDone());
  EXPECT_TRUE(original.IsDone());
  EXPECT_FALSE(frame.FrameAlive()) << "the frame goes when the routine ends, the handles stay";
}

TEST_F(RoutineTest, UnstartedRoutineIsFreedWithItsLastHandle) {
  FrameWatch frame;
  {
    Routine r = Holding(frame.Token(), 1);
    world.Run(2, kStep);
    EXPECT_TRUE(frame.FrameAlive());
  }
  EXPECT_FALSE(frame.FrameAlive());
}

TEST_F(RoutineTest, StartedRoutineWithoutHandlesRunsToItsEndThenIsFreed) {
  FrameWatch frame;
  // The only handle is a temporary that goes at the end of this statement, so from here on the
  // scheduler alone has to keep the routine alive.
  host.StartRoutine(Holding(frame.Token(), 2));
  world.Tick(kStep);
  EXPECT_TRUE(frame.FrameAlive());
  world.Tick(kStep);
  EXPECT_FALSE(frame.FrameAlive());
}

TEST_F(RoutineTest, AFinishedRoutinesFrameGoesAtItsEndWhileItsHandlesTellItIsDone) {
  FrameWatch frame;
  Routine r = host.StartRoutine(Holding(frame.Token(), 1));
  EXPECT_TRUE(frame.FrameAlive());
  world.Run(3, kStep);
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(r.IsRunning());
  EXPECT_FALSE(frame.FrameAlive());
  host.StartRoutine(r);
  host.StopRoutine(r);
  EXPECT_TRUE(r.IsDone()) << "starting or stopping it again does nothing";
}

TEST_F(RoutineTest, StoppedRoutineWithoutHandlesIsFreedAtOnce) {
  FrameWatch frame;
  host.StartRoutine(Holding(frame.Token(), 100));
  host.StopAllRoutines();
  // No tick comes between the stop and this check: freeing must not wait for the next routines
  // phase.
  EXPECT_FALSE(frame.FrameAlive());
}

TEST(RoutineTeardown, WorldTeardownEndsAndFreesRunningRoutines) {
  FrameWatch held;
  FrameWatch dropped;
  // Declared outside the block so that the handle is asked after the world and its scheduler are
  // gone.
  Routine outlivesWorld;
  {
    RoutineTestWorld w;
    outlivesWorld = w.host.StartRoutine(Holding(held.Token(), 100));
    w.host.StartRoutine(Holding(dropped.Token(), 100));
    w.world.Tick(kStep);
  }
  EXPECT_FALSE(dropped.FrameAlive());
  EXPECT_TRUE(outlivesWorld.IsDone());
  EXPECT_FALSE(held.FrameAlive()) << "a handle outlives the frame";
}

// ---------------------------------------------------------------- stopped while it executes

Routine StopperOf(Component& host, Routine& target) {
  host.StopRoutine(target);
  target = Routine();
  co_return;
}

// Gets itself stopped, and its last handle dropped, in its second step, then carries on with
// that step: the frame must stay until the step is over.
Routine StoppedMidStep(Component& host, Routine& self, bool byAnother, int& progress, std::shared_ptr<int> token) {
  (void)token;
  // The caller assigns self only when StartRoutine returns, after this first step, so self must
  // not be read before this wait.
  co_await WaitFrame();
  if (byAnother) {
    // The stopper runs nested in this step: it stops the routine that is executing beneath it and
    // clears the last handle before control comes back here.
    host.StartRoutine(StopperOf(host, self));
  } else {
    host.StopRoutine(self);
    self = Routine();
  }
  ++progress;
  // The stop takes hold at this wait: the step returns, the frame goes, and the second increment
  // is not reached, so progress stays at 1.
  co_await WaitFrame();
  ++progress;
}

TEST_F(RoutineTest, RoutineStoppedAndReleasedDuringItsStepFinishesThatStepOnly) {
  for (bool byAnother : {false, true}) {
    SCOPED_TRACE(byAnother ? "stopped by a routine it started" : "stopped by itself");
    FrameWatch frame;
    int progress = 0;
    // Declared apart from its assignment because the routine takes a reference to it while it is
    // still empty.
    Routine self;
    self = host.StartRoutine(StoppedMidStep(host, self, byAnother, progress, frame.Token()));
    world.Tick(kStep);
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(self == Routine());
    EXPECT_FALSE(frame.FrameAlive());
    world.Run(3, kStep);
    EXPECT_EQ(progress, 1);
  }
}

// ---------------------------------------------------------------- a frame ends with its routine

// Keeps its routine in a member, as game components do.
class Keeper : public Component {
 public:
  // The host keeps a handle to its own routine, so a frame that waited for its last handle would
  // outlive the stop and stay until the host is destroyed.
  Routine worker;
};

// A local of a routine frame that notes when it goes, and whether its host was still there.
struct Witness {
  Handle<Component> host;
  std::vector<std::string>& log;
  ~Witness() { log.push_back(host.IsMissing() ? "gone after its host" : "gone"); }
};

Routine Watched(Component& host, std::vector<std::string>& log) {
  const Witness witness{Handle<Component>(host), log};
  for (;;) co_await WaitFrame();
}

struct StopCase {
  const char* what;
  std::function<void(World&, Keeper&)> stop;
};

TEST_F(RoutineTest, AStoppedRoutineKeptByItsHostLosesItsLocalsWhenItStops) {
  // All four ways must give a single "gone": the locals go once, and while the handle to the host
  // still finds it. Destroying the host needs the extra tick, as that takes effect at the end of
  // the frame.
  const StopCase cases[] = {
      {"stopped", [](World&, Keeper& k) { k.StopRoutine(k.worker); }},
      {"all of its host's stopped", [](World&, Keeper& k) { k.StopAllRoutines(); }},
      {"its object deactivated", [](World&, Keeper& k) { k.Object().SetActive(false); }},
      {"its host destroyed",
       [](World& w, Keeper& k) {
         w.Destroy(k.Object());
         w.Tick(kStep);
       }},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    Keeper& keeper = world.CreateObject("Keeper").AddComponent<Keeper>();
    keeper.worker = keeper.StartRoutine(Watched(keeper, log));
    world.Tick(kStep);
    // Shows that the frame outlived a normal tick, so the entry checked below comes from the stop.
    ASSERT_TRUE(log.empty());
    c.stop(world, keeper);
    EXPECT_EQ(log, std::vector<std::string>{"gone"});
  }
}

TEST_F(RoutineTest, ARoutineThatStopsItselfLosesItsLocalsWhenThatStepReturns) {
  std::vector<std::string> log;
  Keeper& keeper = world.CreateObject("Keeper").AddComponent<Keeper>();
  // State is passed as parameters, not captured: captures live in the lambda object, a temporary
  // gone after this statement, while parameters are kept in the coroutine frame.
  keeper.worker = keeper.StartRoutine([](Keeper& k, std::vector<std::string>& log) -> Routine {
    const Witness witness{Handle<Component>(k), log};
    co_await WaitFrame();
    k.StopRoutine(k.worker);
    log.push_back("step goes on");
    co_await WaitFrame();
    log.push_back("resumed after its stop");
  }(keeper, log));
  world.Run(3, kStep);
  // The order is the point: the witness goes after the step's last entry and not inside
  // StopRoutine, where the step would lose its locals while still using them.
  EXPECT_EQ(log, (std::vector<std::string>{"step goes on", "gone"}));
  EXPECT_TRUE(keeper.worker.IsDone());
}

// ---------------------------------------------------------------- failures

Routine Throwing(int waitsFirst) {
  for (int i = 0; i < waitsFirst; ++i) co_await WaitFrame();
  throw std::runtime_error("out of fuel");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLoggedWithItsHost) {
  for (int waitsFirst : {0, 2}) {
    SCOPED_TRACE(waitsFirst == 0 ? "throws in its first step" : "throws in a later step");
    // Both rounds share the fixture's world and log, so the first round's error has to go before
    // the second counts its own.
    log->entries.clear();
    std::vector<uint64_t> neighbour;
    Routine other = host.StartRoutine(Forever(world, neighbour));
    Routine failing = host.StartRoutine(Throwing(waitsFirst));
    world.Run(4, kStep);

    EXPECT_TRUE(failing.IsDone());
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    const LogEntry& line = log->entries.back();
    EXPECT_NE(line.text.find("TestHost"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("Clock"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("out of fuel"), std::string::npos) << line.text;
    // One step at the start and one in each of the four frames: the failure cost the neighbour
    // none.
    EXPECT_EQ(neighbour.size(), 5u);
    EXPECT_TRUE(other.IsRunning());
    // The routine writes to neighbour, which goes at the end of this round, so it has to be
    // stopped first.
    host.StopRoutine(other);
  }
}

// ---------------------------------------------------------------- awaiting another routine

Routine Awaiting(World& world, Routine other, std::vector<uint64_t>& frames) {
  frames.push_back(world.Time().FrameCount());
  co_await other;
  frames.push_back(world.Time().FrameCount());
}

struct AwaitCase {
  const char* name;
  // Makes the awaited routine (started at frame 0 when it should run first).
  std::function<Routine(RoutineTestWorld&, std::vector<uint64_t>& awaitedFrames)> awaited;
  // Runs between frames 1 and 2.
  std::function<void(RoutineTestWorld&, Routine& awaited)> afterFrameOne;
  std::vector<uint64_t> awaitingFrames;
  std::vector<uint64_t> awaitedFrames;
};

TEST_F(RoutineTest, AwaitingARoutineContinuesAtItsFirstTurnAfterThatRoutineEnded) {
  // Turn order decides the frame. An awaited routine started first ends in frame 2 ahead of the
  // awaiting one's turn, which follows in the same phase: {0, 2}. One started by the await itself
  // comes later in the order, so when it ends in frame 2 that turn is already past: {0, 3}.
  const AwaitCase cases[] = {
      {"running, started before the awaiting one: continues in the phase it ends",
       [](RoutineTestWorld& w, auto& f) { return w.host.StartRoutine(Stepper(w.world, f, Wait::Frame, 0, 2)); },
       nullptr, {0, 2}, {0, 1, 2}},
      {"never started: the awaiting routine starts it; its turn comes later, so one frame on",
       [](RoutineTestWorld& w, auto& f) { return Stepper(w.world, f, Wait::Frame, 0, 2); }, nullptr, {0, 3},
       {0, 1, 2}},
      {"ended already: goes straight on",
       [](RoutineTestWorld& w, auto& f) { return w.host.StartRoutine(Stepper(w.world, f, Wait::Frame, 0, 0)); },
       nullptr, {0, 0}, {0}},
      {"empty handle: goes straight on", [](RoutineTestWorld&, auto&) { return Routine(); }, nullptr, {0, 0}, {}},
      {"stopped by someone else: continues at its next turn",
       [](RoutineTestWorld& w, auto& f) { return w.host.StartRoutine(Forever(w.world, f)); },
       [](RoutineTestWorld& w, Routine& awaited) { w.host.StopRoutine(awaited); }, {0, 2}, {0, 1}},
  };
  for (const AwaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineTestWorld w;
    std::vector<uint64_t> awaitedFrames;
    std::vector<uint64_t> awaitingFrames;
    Routine awaited = c.awaited(w, awaitedFrames);
    Routine awaiting = w.host.StartRoutine(Awaiting(w.world, awaited, awaitingFrames));
    w.world.Tick(kStep);
    // Most cases pass nullptr here, and calling an empty std::function throws.
    if (c.afterFrameOne) c.afterFrameOne(w, awaited);
    w.world.Run(4, kStep);
    EXPECT_EQ(awaitingFrames, c.awaitingFrames);
    EXPECT_EQ(awaitedFrames, c.awaitedFrames);
    EXPECT_TRUE(awaiting.IsDone());
  }
}

// The awaiting routine starts after the awaited one and so stands behind it in frame 1, but as its
// wait began in that same frame it has to skip this turn and continue in frame 2.
TEST_F(RoutineTest, AwaitingARoutineLastsAtLeastUntilTheNextFrame) {
  std::vector<uint64_t> awaitedFrames;
  std::vector<uint64_t> awaitingFrames;
  Routine awaited = host.StartRoutine(Stepper(world, awaitedFrames, Wait::Frame, 0, 1));
  // Begins to wait in Update of frame 1; the awaited routine ends later in that frame.
  host.onUpdate = [&] {
    if (Frame() == 1) host.StartRoutine(Awaiting(world, awaited, awaitingFrames));
  };
  world.Run(3, kStep);
  EXPECT_EQ(awaitedFrames, (std::vector<uint64_t>{0, 1}));
  EXPECT_EQ(awaitingFrames, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
}  // namespace engine::routine_test
