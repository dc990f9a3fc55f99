/*
 * Plays small controllers written as JSON on a model and checks the pose, the current state, the
 * normalised time and the warnings after a known number of frames. Most tests call Model first,
 * because it sets the animator pointer they use, and then step the world by hand with Frames.
 * Play, SetController and enabling show their effect at once, while a trigger or a changed bool is
 * acted on in the next frame. A state entered by a transition stands at time 0 when that frame
 * ends, so its own time begins with the frame after.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/time/time.h"
#include "tests/engine/animation/animation_test_world.h"

namespace engine::animation_test {
namespace {

// A non-looping second: Body rises to 2 and settles at 1, widens from 1 to 3, and Label
// fades out while its red drops in the first half.
const char* const kWave = R"("states": [{"name": "Wave", "length": 1, "tracks": [
    {"target": "Body",
     "positionY": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}, {"time": 1, "value": 1}],
     "scaleX": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]},
    {"target": "Label",
     "colorR": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}],
     "colorA": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}])";

// Expected values at one moment. The frame counts are totals since the start, not steps from the
// row before.
struct Pose {
  int frames;  // of 0.25 s since the model was made
  float bodyY, bodyScaleX, labelRed, labelAlpha;
};

TEST_F(AnimationTest, TracksReachTheirKeyValuesAtTheKeyTimes) {
  SceneObject& model = Model(kWave);
  // Moves x, which has no keys, away from 0 so that a stray write to it would show. The y of 0
  // equals the first key, so the pose at frame 0 still holds.
  Body(model).SetLocalPosition(Vec3(7.0f, 0.0f, 0.0f));
  // Flat tangents: half way between two keys is half way between their values.
  const Pose poses[] = {{0, 0.0f, 1.0f, 1.0f, 1.0f}, {2, 2.0f, 2.0f, 0.0f, 0.5f}, {4, 1.0f, 3.0f, 0.0f, 0.0f}};
  // Turns the totals into steps: 0, 2 and 4 are run as 0, 2 and 2 frames, so the rows must be in
  // rising order. The first row runs no frame and checks the pose the model gets when it is made.
  int elapsed = 0;
  for (const Pose& pose : poses) {
    Frames(pose.frames - elapsed);
    elapsed = pose.frames;
    SCOPED_TRACE(pose.frames);
    EXPECT_FLOAT_EQ(Body(model).LocalPosition().y, pose.bodyY);
    EXPECT_FLOAT_EQ(Body(model).LocalScale().x, pose.bodyScaleX);
    EXPECT_FLOAT_EQ(Label(model).Color().r, pose.labelRed);
    EXPECT_FLOAT_EQ(Label(model).Color().a, pose.labelAlpha);
    // Channels without keys are left as they are.
    EXPECT_FLOAT_EQ(Body(model).LocalPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(Body(model).LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(Label(model).Color().g, 0.4f);
    EXPECT_EQ(Body(model).Object().GetComponent<MeshRenderer>()->Color(), Color{});
  }
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
}

// One clip played past its end, once as a loop and once not.
struct LoopCase {
  const char* name;
  bool loop;
  float bodyY;       // after 1.25 s of a 1 s state rising linearly from 0 to 4
  float normalized;
};
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }


class LoopingTest : public AnimationTest, public ::testing::WithParamInterface<LoopCase> {};

// Five frames are 1.25 s. The loop samples its curve at 0.25 s, where 4 per second gives 1, but
// its normalised time goes on counting passes and reads 1.25. The other state holds its last
// value, 4, and its normalised time stops at 1.
TEST_P(LoopingTest, AfterItsLengthAStateWrapsOrHolds) {
  const LoopCase& c = GetParam();
  // Both tangents equal the slope between the keys, (4 - 0) / 1 s, which makes the curve a
  // straight line; flat tangents would ease in and out and miss the value 1 at 0.25 s.
  SceneObject& model = Model(std::string(R"("states": [{"name": "Rise", "length": 1, "loop": )") +
                             (c.loop ? "true" : "false") + R"(, "tracks": [{"target": "Body", "positionY": [
      {"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 4, "inTangent": 4}]}]}])");
  Frames(5);
  EXPECT_FLOAT_EQ(Body(model).LocalPosition().y, c.bodyY);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopingTest,
                         ::testing::Values(LoopCase{"Looping", true, 1.0f, 1.25f}, LoopCase{"Once", false, 4.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Idle loops; the Jump trigger jumps from any state, the jump returns to Idle at its end;
// Wave leaves Idle only.
const char* const kJumper = R"(
    "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Wave", "type": "trigger"}],
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Jump", "length": 0.5}, {"name": "Wave", "length": 1}],
    "transitions": [{"anyState": true, "to": "Jump", "condition": "Jump"},
                    {"from": "Jump", "to": "Idle", "atEnd": true},
                    {"from": "Idle", "to": "Wave", "condition": "Wave"}])";

// The trigger is taken at the end of the frame after SetTrigger, so Jump then stands at 0. The
// next frame brings it to 0.25 of 0.5 s, and the third to its end and back to Idle.
TEST_F(AnimationTest, TriggerTransitionIsTakenOnceAndReturnsAtTheEnd) {
  Model(kJumper);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  animator->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f) << "the new state starts at its first frame";
  Frames(1);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "back at the end of the jump";
  // Two full passes of Idle, long enough for a trigger that was still set to start the jump again.
  Frames(8);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the trigger was used up";
}

// An any-state transition also applies to the state it leads to. Halfway through Jump, at 0.5, a
// second trigger puts it back to 0 instead of being ignored.
TEST_F(AnimationTest, TriggerFromAnyStateStartsThePlayingStateAgain) {
  Model(kJumper);
  animator->SetTrigger("Jump");
  Frames(2);
  ASSERT_EQ(animator->CurrentStateName(), "Jump");
  ASSERT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  animator->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

// Wave stays set while Jump plays, since no transition from Jump uses it. The third frame ends
// Jump and enters Idle, and Wave is taken only one frame later: a single frame does not pass
// through both transitions.
TEST_F(AnimationTest, TriggerWaitsUntilATransitionTakesIt) {
  Model(kJumper);
  animator->SetTrigger("Jump");
  Frames(1);
  animator->SetTrigger("Wave");  // Wave leaves Idle only
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Jump");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
}

// No frame runs between the two calls, so the trigger is gone before the animator looks at its
// transitions.
TEST_F(AnimationTest, ResetTriggerWithdrawsIt) {
  Model(kJumper);
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The transition without a value is taken when the bool is true, the one with false when it is
// false. With both on the same bool, the state follows it in each direction.
TEST_F(AnimationTest, BoolTransitionsFollowTheValue) {
  Model(R"("parameters": [{"name": "Happy", "type": "bool"}],
           "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Cheer", "length": 1, "loop": true}],
           "transitions": [{"from": "Idle", "to": "Cheer", "condition": "Happy"},
                           {"from": "Cheer", "to": "Idle", "condition": "Happy", "value": false}])");
  Frames(1);
  EXPECT_FALSE(animator->GetBool("Happy"));
  animator->SetBool("Happy", true);
  EXPECT_TRUE(animator->GetBool("Happy"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Cheer");
  Frames(6);
  EXPECT_EQ(animator->CurrentStateName(), "Cheer") << "a bool is not used up";
  animator->SetBool("Happy", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Frame 1 enters Cheer and frames 2 and 3 play 0.5 s of it. Happy stays true throughout, so a bool
// that restarted its own target as a trigger does would leave the time at 0.
TEST_F(AnimationTest, BoolFromAnyStateDoesNotRestartTheStateItLeadsTo) {
  Model(R"("parameters": [{"name": "Happy", "type": "bool", "defaultBool": true}],
           "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Cheer", "length": 1, "loop": true}],
           "transitions": [{"anyState": true, "to": "Cheer", "condition": "Happy"}])");
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Cheer");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
}

// At 0.75 s the pass is still running; the fourth frame reaches 1 s, and the loop is left there
// instead of wrapping.
TEST_F(AnimationTest, AtEndTransitionOfALoopIsTakenWhenAPassEnds) {
  Model(R"("states": [{"name": "Spin", "length": 1, "loop": true}, {"name": "Rest", "length": 1}],
           "transitions": [{"from": "Spin", "to": "Rest", "atEnd": true}])");
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Spin");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Rest");
}

TEST_F(AnimationTest, PlayAtOneJumpsToTheLastFrameAtOnce) {
  SceneObject& model = Model(R"("states": [{"name": "Idle", "length": 1, "loop": true},
      {"name": "Show", "length": 0.5, "tracks": [{"target": "Body",
       "scaleY": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1.5}]}]}])");
  Frames(1);
  // The time given is normalised: 1.0 is 0.5 s in this clip, the time of the key with 1.5. The
  // pose is checked before any frame runs, so Play itself must write it.
  animator->Play("Show", 0, 1.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(Body(model).LocalScale().y, 1.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(Body(model).LocalScale().y, 1.5f) << "a non-looping state holds its last frame";

  // Layer -1 is accepted just as 0 is. An explicit time also restarts a state that is playing
  // already, here from its held last frame.
  animator->Play("Show", -1, 0.0f);
  EXPECT_FLOAT_EQ(Body(model).LocalScale().y, 0.0f);
}

// Without a time, Play on the current state changes nothing, so Idle keeps its 0.5, while another
// state starts from 0.
TEST_F(AnimationTest, PlayWithoutATimeLeavesTheStatePlayingAlone) {
  Model(R"("states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Show", "length": 1}])");
  Frames(2);
  animator->Play("Idle");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  animator->Play("Show");
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

// A refused call must leave playback untouched: Idle stays at the 0.25 reached by the one frame.
TEST_F(AnimationTest, PlayRefusesUnknownStatesAndLayersWithAWarning) {
  Model(R"("states": [{"name": "Idle", "length": 1, "loop": true}])");
  Frames(1);
  animator->Play("Idel", 0, 0.0f);
  animator->Play("Idle", 1, 0.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
  EXPECT_EQ(Warnings("Animator.Play(\"Idel\"): controller controllers/c has no state of that name"), 1);
  EXPECT_EQ(Warnings("Animator.Play(\"Idle\"): there is no layer 1"), 1);
}

// Setting the trigger Jump as a bool must not fire it, so the animator is still in Idle two frames
// later.
TEST_F(AnimationTest, ParametersOfUnknownNameOrOtherTypeAreIgnoredWithAWarning) {
  Model(kJumper);
  animator->SetBool("Jump", true);
  animator->SetTrigger("Jmup");
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(Warnings("Animator.SetBool(\"Jump\"): it is a trigger, not a bool"), 1);
  EXPECT_EQ(Warnings("Animator.SetTrigger(\"Jmup\"): controller controllers/c has no parameter of that name"), 1);
}

struct ModeCase {
  const char* name;
  const char* mode;
  float normalized;  // after two frames at time scale 0
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }


// Adds only the parameter interface, since AnimationTest already brings the Test base.
class UpdateModeTest : public AnimationTest, public ::testing::WithParamInterface<ModeCase> {};

// At time scale 0 an animator in normal mode gets steps of 0 s and stays at 0, while one on
// unscaled time gets the full 0.25 s twice and reaches 0.5.
TEST_P(UpdateModeTest, TimeScaleZeroStopsOnlyGameTimeAnimators) {
  const ModeCase& c = GetParam();
  Model(R"("states": [{"name": "Idle", "length": 1, "loop": true}])", std::string(R"("updateMode": ")") + c.mode + "\"");
  world.Time().SetTimeScale(0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateModeTest,
                         ::testing::Values(ModeCase{"Normal", "normal", 0.0f}, ModeCase{"Unscaled", "unscaledTime", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// At speed 2, two frames of 0.25 s play 1 s of a state of 2 s, which is 0.5. A negative speed does
// not play backwards: the time stays where it was.
TEST_F(AnimationTest, SpeedScalesTheStep) {
  Model(R"("states": [{"name": "Idle", "length": 2, "loop": true}])", R"("speed": 2)");
  Frames(2);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  animator->SetSpeed(-1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
}

// Disabling keeps the state and its time, but enabling starts over: the default state at 0, with
// the parameters back at their defaults. Making the object inactive and active again does the
// same.
TEST_F(AnimationTest, DisabledAnimatorStandsStillAndEnablingStartsAgain) {
  SceneObject& model = Model(R"("parameters": [{"name": "Happy", "type": "bool"}],
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Cheer", "length": 1, "tracks": [{"target": "Body", "positionY": [{"time": 0, "value": 5}]}]}])");
  animator->SetBool("Happy", true);
  animator->Play("Cheer", 0, 0.0f);
  Frames(1);
  animator->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Cheer");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);

  // Clears the y of 5 that Cheer left behind, so that the check after the next Play proves a new
  // write.
  Body(model).SetLocalPosition(Vec3(0.0f));
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Happy"));

  // Play works on an inactive object too and writes the pose, but activation then replaces Cheer
  // with the default state.
  model.SetActive(false);
  animator->Play("Cheer", 0, 0.0f);
  EXPECT_FLOAT_EQ(Body(model).LocalPosition().y, 5.0f) << "playing writes the first frame at once";
  model.SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The three tracks cover a target that does not exist, a colour on a mesh renderer and a colour on
// a text element. The bad track comes first, so the other two show that it does not stop the rest.
TEST_F(AnimationTest, MissingTargetsAreReportedAndTheRestStillPlays) {
  SceneObject& model = Model(R"("states": [{"name": "Idle", "length": 1, "tracks": [
      {"target": "Nobody", "positionY": [{"time": 0, "value": 1}]},
      {"target": "Body", "colorA": [{"time": 0, "value": 0.5}]},
      {"target": "Label", "colorA": [{"time": 0, "value": 0.5}]}]}])");
  Frames(1);
  EXPECT_EQ(Warnings("Animator: clip \"Idle\" animates \"Nobody\", which is not below Model"), 1);
  EXPECT_EQ(Warnings("Animator: clip \"Idle\" animates the colour of"), 0) << "the body's mesh renderer is coloured";
  EXPECT_FLOAT_EQ(Body(model).Object().GetComponent<MeshRenderer>()->Color().a, 0.5f);
  EXPECT_FLOAT_EQ(Label(model).Color().a, 0.5f);
}

// Builds its own template because the objects of Model have a colour. The fixture's animator
// pointer stays null here, and the warning is expected from instantiation alone, without a frame.
TEST_F(AnimationTest, ColourOfAnObjectWithoutColourIsReported) {
  content.Write("controllers/c.json", R"({"type": "AnimatorController", "fields": {"states": [{"name": "Idle",
      "tracks": [{"target": "Plain", "colorR": [{"time": 0, "value": 0}]}]}]}})");
  content.Write("templates/t.json", R"({"root": {"name": "Model",
      "components": [{"type": "Animator", "fields": {"controller": "@controllers/c"}}], "children": [{"name": "Plain"}]}})");
  content.Instantiate("templates/t");
  EXPECT_EQ(Warnings("Animator: clip \"Idle\" animates the colour of Plain, which has no renderer or text"), 1);
}

// A length of 0 is a fault, so there is no state to be in and the name is empty. The fault is
// warned about once, and the refused Play adds a warning of its own.
TEST_F(AnimationTest, AnimatorWithAFaultyControllerPlaysNothing) {
  Model(R"("states": [{"name": "Idle", "length": 0}])");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "");
  animator->Play("Idle");
  EXPECT_EQ(Warnings("Animator: controller controllers/c has faults; nothing plays"), 1);
  EXPECT_EQ(Warnings("Animator.Play(\"Idle\"): no usable controller"), 1);
}

// No frame runs in this test: SetController itself starts B and writes its first key, x = 3, and
// passing null leaves no current state.
TEST_F(AnimationTest, ControllerSetByCodeStartsItsDefaultState) {
  content.Write("controllers/c.json", R"({"type": "AnimatorController", "fields": {"defaultState": "B",
      "states": [{"name": "A"}, {"name": "B", "tracks": [{"positionX": [{"time": 0, "value": 3}]}]}]}})");
  AnimatorController* controller = content.library->FindAsset<AnimatorController>("controllers/c");
  ASSERT_NE(controller, nullptr);
  SceneObject& object = world.CreateObject("Coded");
  Animator& coded = object.AddComponent<Animator>();
  EXPECT_EQ(coded.CurrentStateName(), "");
  coded.SetController(controller);
  EXPECT_EQ(coded.CurrentStateName(), "B");
  EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 3.0f) << "an empty target is the animator's own object";
  coded.SetController(nullptr);
  EXPECT_EQ(coded.CurrentStateName(), "");
}

}  // namespace
}  // namespace engine::animation_test
