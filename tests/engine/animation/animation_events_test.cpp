// Animation events, as the animator fires them (ClipAnimation shares the same playback).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/time/time.h"
#include "tests/engine/animation/animation_test_world.h"

namespace engine::animation_test {
namespace {

// One row of the table: a one-second state with a single Hit event. The time played is frames
// times step, so 12 frames of kStep are 3 s, or three passes of a loop.
struct EventCase {
  const char* name;
  bool loop;
  float eventTime;  // in a state of 1 s
  float playAt;     // normalised time played right after the model is made; below 0: none
  int frames;
  float step;
  int hits;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }


// AnimationTest is a ::testing::Test already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EventPassTest : public AnimationTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventPassTest, AnEventFiresOncePerPassThatCrossesIt) {
  const EventCase& c = GetParam();
  Model(std::string(R"("states": [{"name": "S", "length": 1, "loop": )") + (c.loop ? "true" : "false") +
        R"(, "events": [{"time": )" + std::to_string(c.eventTime) + R"(, "method": "Hit"}]}])");
  // The jump comes before the first frame; rows with -1 play on from where the model starts.
  if (c.playAt >= 0.0f) animator->Play("S", 0, c.playAt);
  Frames(c.frames, c.step);
  EXPECT_EQ(listener->hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventPassTest,
    ::testing::Values(EventCase{"NotBeforeItsTime", true, 0.5f, -1, 1, kStep, 0},
                      EventCase{"OnItsFrame", true, 0.5f, -1, 2, kStep, 1},
                      EventCase{"LoopEveryPass", true, 0.5f, -1, 12, kStep, 3},
                      EventCase{"LoopStartEveryPassFromTheFirst", true, 0.0f, -1, 12, kStep, 4},
                      EventCase{"LoopEndEveryPass", true, 1.0f, -1, 12, kStep, 3},
                      EventCase{"LongStepFiresEveryPassItCrosses", true, 0.5f, -1, 1, 2.75f, 3},
                      EventCase{"OnceStart", false, 0.0f, -1, 12, kStep, 1},
                      EventCase{"OnceMiddle", false, 0.5f, -1, 12, kStep, 1},
                      EventCase{"OnceEnd", false, 1.0f, -1, 12, kStep, 1},
                      EventCase{"PlayedFromTheStart", false, 0.0f, 0.0f, 4, kStep, 1},
                      EventCase{"JumpPastItSkipsIt", false, 0.5f, 0.75f, 4, kStep, 0},
                      EventCase{"JumpOntoItSkipsIt", false, 0.5f, 0.5f, 4, kStep, 0},
                      EventCase{"JumpOntoTheEndSkipsTheEnd", false, 1.0f, 1.0f, 4, kStep, 0},
                      EventCase{"JumpIntoALaterPassFiresLaterPasses", true, 0.5f, 1.75f, 4, kStep, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The state does not loop, so 6 frames (1.5 s) fire each event once; only the new Play lets them
// fire again.
TEST_F(AnimationTest, PlayingAStateAgainFromItsStartFiresItsEventsAgain) {
  Model(R"("states": [{"name": "S", "length": 1, "events": [{"time": 0, "method": "Hit"}, {"time": 1, "method": "Hit"}]}])");
  Frames(6);
  EXPECT_EQ(listener->hits, 2);
  animator->Play("S", 0, 0.0f);
  Frames(6);
  EXPECT_EQ(listener->hits, 4);
}

// Being at time 0 is not enough to fire the event there: it waits for the first frame in which
// time moves, and is not lost meanwhile.
TEST_F(AnimationTest, NoEventAtTimeScaleZero) {
  Model(R"("states": [{"name": "S", "length": 1, "events": [{"time": 0, "method": "Hit"}]}])");
  world.Time().SetTimeScale(0.0f);
  Frames(4);
  EXPECT_EQ(listener->hits, 0);
  world.Time().SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(listener->hits, 1);
}

TEST_F(AnimationTest, EventsCallEveryComponentOfTheObjectThatHasTheMethod) {
  SceneObject& model = Model(R"("states": [{"name": "S", "length": 1, "events": [{"time": 0.5, "method": "Hit"}]}])");
  Listener& second = model.AddComponent<Listener>();
  Listener& below = Body(model).Object().AddComponent<Listener>();
  second.SetEnabled(false);
  Frames(4);
  EXPECT_EQ(listener->hits, 1);
  EXPECT_EQ(second.hits, 1) << "a disabled component still receives its events";
  EXPECT_EQ(below.hits, 0) << "only the animated object's own components receive events";
}

// Both events come due three times in the 3 s played, but each missing receiver is warned about
// once.
TEST_F(AnimationTest, EventWithoutReceiverIsReportedOnce) {
  Model(R"("states": [{"name": "S", "length": 1, "loop": true,
      "events": [{"time": 0.5, "method": "Take"}, {"time": 0.5, "method": "Nothing"}]}])");
  Frames(12);
  EXPECT_EQ(listener->taken, 0) << "a method with an argument is not an event receiver";
  EXPECT_EQ(Warnings("Animator: no component of Model has a method Take without argument for the event of clip \"S\""), 1);
  EXPECT_EQ(Warnings("has a method Nothing without argument"), 1);
}

// Hit shares the time of Boom and comes after it, so its count shows that the exception stops
// neither the later event nor the clock.
TEST_F(AnimationTest, FailingEventIsLoggedAndPlaybackGoesOn) {
  Model(R"("states": [{"name": "S", "length": 1, "events": [{"time": 0.25, "method": "Boom"}, {"time": 0.25, "method": "Hit"}]}])");
  Frames(4);
  EXPECT_EQ(content.log->Count(LogLevel::Error, "Listener.Boom: boom"), 1);
  EXPECT_EQ(listener->hits, 1);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimationTest, EventThatPlaysAnotherStateTakesOver) {
  SceneObject& model = Model(R"("states": [
      {"name": "S", "length": 1, "events": [{"time": 0.25, "method": "Switch"}, {"time": 0.75, "method": "Hit"}]},
      {"name": "Other", "length": 1, "tracks": [{"target": "Body", "positionZ": [{"time": 0, "value": 9}]}]}])");
  // One step of 1 s crosses both events. Switch fires first, and the 0.75 s left over are not
  // spent on Other either, which therefore stands at 0.
  Frames(1, 1.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Other");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  EXPECT_EQ(listener->hits, 0) << "the rest of the old state's step is dropped";
  EXPECT_FLOAT_EQ(Body(model).LocalPosition().z, 9.0f);
}

}  // namespace
}  // namespace engine::animation_test
