/*
 * Tests when a ClipAnimation component starts, switches, stops and refuses its clips, by watching
 * the transform of the object it sits on and a count of fired events. Each test calls Marker
 * first, which writes a one-object template, instantiates it and leaves pointers to the component
 * and the counter in the fixture; both are null until then. Frames then advances the world, a
 * quarter of a second a frame: one frame moves Spin's x by 0.25.
 */
#include "engine/animation/clip_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "tests/engine/animation/animation_test_world.h"

namespace engine::animation_test {
namespace {

// Pop grows the object from 0 to 1 in half a second, once; Spin loops a second of x from 0 to
// 1 and has an event half way.
const char* const kClips = R"("clips": [
    {"name": "Pop", "length": 0.5, "tracks": [{"scaleX": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]},
    {"name": "Spin", "length": 1, "loop": true, "tracks": [{"positionX": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}],
     "events": [{"time": 0.5, "method": "Hit"}]}])";

class ClipAnimationTest : public AnimationTest {
 protected:
  // The fields string is pasted as raw JSON members, so whatever a caller appends to kClips has to
  // start with a comma, and an empty string gives a component with no fields set. With active
  // false nothing plays until SetActive(true).
  SceneObject& Marker(const std::string& fields, bool active = true) {
    content.Write("templates/marker.json", std::string(R"({"root": {"name": "Marker", "active": )") +
                                               (active ? "true" : "false") + R"(, "components": [
        {"type": "ClipAnimation", "fields": {)" + fields + R"(}}, {"type": "Listener"}]}})");
    SceneObject& marker = content.Instantiate("templates/marker");
    // Both pointers lead into the object just made, and a second call to Marker would overwrite
    // them.
    clips = marker.GetComponent<ClipAnimation>();
    hits = &marker.GetComponent<Listener>()->hits;
    return marker;
  }
  ClipAnimation* clips = nullptr;
  int* hits = nullptr;
};

TEST_F(ClipAnimationTest, EnablingPlaysTheDefaultClipWhichStopsAtItsEnd) {
  SceneObject& marker = Marker(kClips);
  EXPECT_TRUE(clips->IsPlaying("Pop")) << "an empty default clip means the first";
  // The first key is applied on enabling, before any frame has run.
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 0.5f);
  Frames(1);
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1.0f) << "it holds its last frame";
}

TEST_F(ClipAnimationTest, NamedDefaultClipPlaysOnEveryActivation) {
  SceneObject& marker = Marker(std::string(kClips) + R"(, "defaultClip": "Spin")", false);
  EXPECT_FALSE(clips->IsPlaying());
  marker.SetActive(true);
  EXPECT_TRUE(clips->IsPlaying("Spin"));
  // Three frames are 0.75 s, past the event at 0.5 s, so Hit has fired once.
  Frames(3);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.75f);
  EXPECT_EQ(*hits, 1);

  marker.SetActive(false);
  EXPECT_FALSE(clips->IsPlaying()) << "deactivation stops it";
  marker.SetActive(true);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.0f) << "activation plays it from the start";
  // Two frames from a restart reach the event at 0.5 s again. Had the clip resumed at 0.75 s, the
  // next event would have been three frames away.
  Frames(2);
  EXPECT_EQ(*hits, 2);
}

TEST_F(ClipAnimationTest, PlayByNameSwitchesAndPlayingTheSameClipGoesOn) {
  SceneObject& marker = Marker(std::string(kClips) + R"(, "playAutomatically": false)");
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_TRUE(clips->Play("Spin"));
  Frames(2);
  EXPECT_TRUE(clips->Play("Spin"));
  // Two frames before the second Play and one after it add up to 0.75; a restart would have given
  // 0.25.
  Frames(1);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.75f);
  EXPECT_TRUE(clips->Play());
  EXPECT_TRUE(clips->IsPlaying("Pop"));
  EXPECT_FALSE(clips->IsPlaying("Spin"));
  // A misspelt name returns false and leaves the running clip alone.
  EXPECT_FALSE(clips->Play("Spni"));
  EXPECT_TRUE(clips->IsPlaying("Pop"));
  EXPECT_EQ(Warnings("ClipAnimation.Play(\"Spni\"): no clip of that name"), 1);
}

TEST_F(ClipAnimationTest, StopHoldsThePoseAndPlayStartsAfresh) {
  SceneObject& marker = Marker(std::string(kClips) + R"(, "defaultClip": "Spin")");
  Frames(1);
  clips->Stop();
  Frames(2);
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.25f);
  // Play restarts a stopped clip at 0, unlike a Play of the clip that is still running.
  clips->Play();
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(ClipAnimationTest, ClipsPlayInGameTime) {
  SceneObject& marker = Marker(std::string(kClips) + R"(, "defaultClip": "Spin")");
  world.Time().SetTimeScale(0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.0f);
  world.Time().SetTimeScale(2.0f);
  // At scale 2 a frame of 0.25 s is 0.5 s of clip time, and the frames at scale 0 added nothing.
  Frames(1);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.5f);
}

// A clip on a screen shown during a pause plays on in real time.
TEST_F(ClipAnimationTest, UnscaledClipsPlayAtTimeScaleZero) {
  SceneObject& marker = Marker(std::string(kClips) + R"(, "defaultClip": "Spin", "unscaledTime": true)");
  EXPECT_TRUE(clips->UnscaledTime());
  world.Time().SetTimeScale(0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.25f);
  world.Time().SetTimeScale(2.0f);
  Frames(1);
  // Following the scale here would have given 0.25 + 0.5 = 0.75.
  EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, 0.5f) << "and ignores the time scale";
}

TEST_F(ClipAnimationTest, FaultyClipsAreLoggedAndNothingPlays) {
  // Two faults in one component: the bad length must not hide the default clip that names nothing.
  Marker(R"("clips": [{"name": "Pop", "length": -1}], "defaultClip": "Pip")");
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_EQ(clips->DefaultClip(), nullptr);
  EXPECT_EQ(content.log->Count(LogLevel::Error, "ClipAnimation on Marker: /clips/0/length: the length must be above 0 seconds"), 1);
  EXPECT_EQ(content.log->Count(LogLevel::Error, "ClipAnimation on Marker: /defaultClip: there is no clip named \"Pip\""), 1);
  EXPECT_FALSE(clips->Play("Pop"));
}

TEST_F(ClipAnimationTest, WithoutClipsPlayIsRefused) {
  Marker("");
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_FALSE(clips->Play());
  // Exactly one, from the explicit Play: enabling a component without clips does not log this
  // line.
  EXPECT_EQ(Warnings("ClipAnimation.Play(): no clip to play"), 1);
}

}  // namespace
}  // namespace engine::animation_test
