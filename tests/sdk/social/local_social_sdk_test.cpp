/*
 * Drives LocalSocialSdk through whole frames of an engine world and checks what reaches a
 * MemoryEventSink. Init only registers a callback; initialisation completes inside a later Tick or
 * Run, after one frame unless the constructor is given another delay. Events logged before that
 * point are lost, and later ones are in the sink as soon as the call returns. The SDK objects are
 * locals of the tests, so they are destroyed before the fixture's world and sink.
 */
#include "sdk/social/local_social_sdk.h"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "sdk/social/app_event_names.h"
#include "sdk/social/memory_event_sink.h"

namespace sdk {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class LocalSocialSdkTest : public ::testing::Test {
 protected:
  engine::World world;
  std::shared_ptr<MemoryEventSink> sink = std::make_shared<MemoryEventSink>();
};

TEST_F(LocalSocialSdkTest, EventsBeforeInitialisationAreDroppedThenKeptWithTheirParameters) {
  LocalSocialSdk social(world, sink);
  int completions = 0;
  social.Init([&] { ++completions; });
  // Init has been called but no frame has run, so this event is dropped. The sink is still empty
  // after the tick, which shows that it was not queued for later.
  social.LogAppEvent("StartLevel", 0.0f, {{"levelNum", 0}});
  EXPECT_FALSE(social.IsInitialized());

  world.Tick(kStep);
  ASSERT_TRUE(social.IsInitialized());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sink->events.empty());

  const AppEventParameters parameters{{"deathTime", 12.5f}, {"chunkID", 3}, {"code", std::string("509")}};
  social.LogAppEvent("PlayerDeath", 0.0f, parameters);
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].name, "PlayerDeath");
  EXPECT_EQ(sink->events[0].valueToSum, 0.0f);
  EXPECT_EQ(sink->events[0].parameters, parameters);

  world.Run(5, kStep);
  EXPECT_EQ(completions, 1);
}

// The SDK refills one kept event per name: each event the sink sees must carry exactly what
// was logged, never a key, value or sum left from an earlier event of that name or another.
TEST_F(LocalSocialSdkTest, EachEventCarriesOnlyWhatWasLoggedWithIt) {
  LocalSocialSdk social(world, sink);
  social.Init({});
  world.Tick(kStep);
  ASSERT_TRUE(social.IsInitialized());
  // The rows are ordered to expose leftovers. The third reuses the first's four keys with new
  // values, the fourth keeps only chunkID and turns it from a number into text, and the fifth logs
  // StartLevel with no parameters and sum 0 after levelNum 4 and sum 1.5.
  const AppEvent logged[] = {
      {"PlayerDeath", 0.0f, {{"deathTime", 12.5f}, {"chunkID", 3}, {"levelNum", 0}, {"deathType", 0}}},
      {"StartLevel", 1.5f, {{"levelNum", 4}}},
      {"PlayerDeath", 0.0f, {{"deathTime", 30.25f}, {"chunkID", 7}, {"levelNum", 4}, {"deathType", 1}}},
      {"PlayerDeath", 2.0f, {{"chunkID", std::string("a text where a number was")}}},
      {"StartLevel", 0.0f, {}},
      {"PlayerDeath", 0.0f, {{"deathTime", 1.0f}, {"chunkID", 1}, {"levelNum", 1}, {"deathType", 0}}},
  };
  for (const AppEvent& event : logged) social.LogAppEvent(event.name, event.valueToSum, event.parameters);
  ASSERT_EQ(sink->events.size(), std::size(logged));
  for (size_t i = 0; i < std::size(logged); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(sink->events[i].name, logged[i].name);
    EXPECT_EQ(sink->events[i].valueToSum, logged[i].valueToSum);
    EXPECT_EQ(sink->events[i].parameters, logged[i].parameters);
  }
}

TEST_F(LocalSocialSdkTest, InitialisationTakesTheConfiguredNumberOfFrames) {
  for (int delay : {1, 2, 5}) {
    SCOPED_TRACE(delay);
    // A new world for each delay starts the frame count again. With a delay of 5, four frames
    // leave it pending and the fifth completes it; with 1, Run gets 0 frames.
    engine::World fresh;
    LocalSocialSdk social(fresh, sink, delay);
    social.Init(nullptr);
    fresh.Run(delay - 1, kStep);
    EXPECT_FALSE(social.IsInitialized());
    fresh.Tick(kStep);
    EXPECT_TRUE(social.IsInitialized());
  }
}

TEST_F(LocalSocialSdkTest, InitialisationCountsFramesNotGameTime) {
  LocalSocialSdk social(world, sink);
  world.Time().SetTimeScale(0.0f);
  social.Init(nullptr);
  world.Tick(kStep);
  EXPECT_TRUE(social.IsInitialized());
}

TEST_F(LocalSocialSdkTest, ActivationIsTheStandardEventAndIsDroppedBeforeInitialisation) {
  LocalSocialSdk social(world, sink);
  social.ActivateApp();
  // The SDK already counts as initialised while its callbacks run, so this activation is kept and
  // only the earlier one is dropped.
  social.Init([&] { social.ActivateApp(); });
  world.Tick(kStep);
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].name, app_event_names::ActivatedApp);
}

// The start-up facade's callback moves the game into its first scene; an app resumed before
// the SDK is ready asks again with a callback of its own. Neither may be lost.
TEST_F(LocalSocialSdkTest, EveryCallbackOfAPendingInitialisationRunsInOrder) {
  LocalSocialSdk social(world, sink, 3);
  std::vector<std::string> calls;
  social.Init([&] { calls.push_back("created"); });
  world.Tick(kStep);
  // One of three frames has passed. The second Init joins the pending one: if it restarted the
  // count, the two frames below would not be enough and `calls` would be empty.
  social.Init([&] { calls.push_back("resumed"); });
  world.Run(2, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "resumed"}));
}

TEST_F(LocalSocialSdkTest, AFailingCallbackIsLoggedAndTheNextStillRuns) {
  auto log = std::make_shared<engine::MemoryLogSink>();
  world.Log().AddSink(log);
  LocalSocialSdk social(world, sink);
  bool second = false;
  social.Init([] { throw std::runtime_error("no scene"); });
  social.Init([&] { second = true; });
  // The exception must not leave Tick, or the test would end here, and its text must reach the
  // world's log.
  world.Tick(kStep);
  EXPECT_TRUE(second);
  EXPECT_TRUE(log->Contains("no scene"));
}

TEST_F(LocalSocialSdkTest, InitialisationSurvivesASceneLoad) {
  world.Scenes().SetManifest({"Start", "Game"}, [](engine::World&, int, engine::Scene&) { return true; });
  LocalSocialSdk social(world, sink, 2);
  social.Init(nullptr);
  // The wait spans the load: the first of its two frames ends with the scenes replaced, so a
  // countdown kept on a scene object would be lost before the second.
  world.Scenes().LoadScene(1);
  world.Tick(kStep);  // the load replaces every scene at the end of this frame
  world.Tick(kStep);
  EXPECT_TRUE(social.IsInitialized());
}

TEST_F(LocalSocialSdkTest, SdkGoneBeforeCompletionCallsNothing) {
  bool called = false;
  {
    LocalSocialSdk social(world, sink);
    social.Init([&] { called = true; });
  }
  // The world outlives the SDK here. Three frames are more than the default delay of one, so a
  // callback still pending would have run.
  world.Run(3, kStep);
  EXPECT_FALSE(called);
}

TEST_F(LocalSocialSdkTest, RefusesAMissingSinkAndADelayBelowOneFrame) {
  EXPECT_THROW(LocalSocialSdk(world, nullptr), std::invalid_argument);
  EXPECT_THROW(LocalSocialSdk(world, sink, 0), std::invalid_argument);
}

}  // namespace
}  // namespace sdk
