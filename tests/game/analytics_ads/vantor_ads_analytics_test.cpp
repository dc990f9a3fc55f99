#include "game/analytics_ads/vantor_ads_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/social/app_event_names.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/social/memory_event_sink.h"

namespace {

namespace names = sdk::app_event_names;
using sdk::AppEventParameters;
using std::string;

constexpr float kStep = 0.1f;

// A world of two scenes, the start-up scene and the game, recording which scenes it builds.
class FacadeTest : public testing::Test {
 protected:
  explicit FacadeTest(int initFrames = 1) : social(world, sink, initFrames) {
    world.Log().AddSink(log);
    GameLogic::OutsideServices::Of(world).social = &social;
    world.Scenes().SetManifest({"Boot", "Game"}, [this](engine::World&, int index, engine::Scene&) {
      built.push_back(index);
      return true;
    });
  }
  void InitialiseSdk() {
    social.Init({});
    world.Tick(kStep);
    ASSERT_TRUE(social.IsInitialized());
  }
  // A facade on an object that survives scene loads, as on the services container's object.
  VantorAdsAnalytics& Facade() {
    engine::SceneObject& object = world.CreateObject("Analytics");
    world.Scenes().SurviveLoads(object);
    return object.AddComponent<VantorAdsAnalytics>();
  }
  int Activations() const { return sink->Count(names::ActivatedApp); }

  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<sdk::MemoryEventSink> sink = std::make_shared<sdk::MemoryEventSink>();
  sdk::LocalSocialSdk social;
  std::vector<int> built;
};

TEST_F(FacadeTest, CreatedBeforeTheSdkItStartsItAndMovesIntoSceneOneOnceItIsReady) {
  VantorAdsAnalytics& facade = Facade();
  EXPECT_EQ(VantorAdsAnalytics::Instance(world), &facade);
  EXPECT_TRUE(built.empty());
  world.Tick(kStep);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(Activations(), 1);
  EXPECT_EQ(built, std::vector<int>{1});
  world.Run(5, kStep);
  EXPECT_EQ(built, std::vector<int>{1}) << "scene 1 is loaded once";
}

TEST_F(FacadeTest, CreatedAfterTheSdkItOnlyReportsAnActivation) {
  InitialiseSdk();
  Facade();
  EXPECT_EQ(Activations(), 1);
  world.Run(5, kStep);
  EXPECT_TRUE(built.empty()) << "only a pending initialisation moves into the game";
}

TEST_F(FacadeTest, AResumeReportsAnActivationAndAPauseDoesNot) {
  InitialiseSdk();
  Facade();
  world.SendApplicationPause(true);
  EXPECT_EQ(Activations(), 1);
  world.SendApplicationPause(false);
  EXPECT_EQ(Activations(), 2);
}

class SlowSdkFacadeTest : public FacadeTest {
 protected:
  SlowSdkFacadeTest() : FacadeTest(3) {}
};

TEST_F(SlowSdkFacadeTest, AResumeBeforeTheSdkIsReadyAddsAnActivationAndKeepsTheMoveIntoTheGame) {
  Facade();
  world.Tick(kStep);
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(Activations(), 0) << "activations before the SDK is ready are dropped";
  world.Run(3, kStep);
  EXPECT_EQ(Activations(), 2);
  EXPECT_EQ(built, std::vector<int>{1});
}

TEST_F(SlowSdkFacadeTest, EventsBeforeTheSdkIsReadyAreDroppedWithoutALogLine) {
  VantorAdsAnalytics& facade = Facade();
  facade.CustomEvent("StartLevel", {{"levelNum", 0}});
  facade.Tutorial(TutorialState::Start);
  facade.LevelCompleted(2);
  EXPECT_TRUE(sink->events.empty());
  EXPECT_TRUE(log->entries.empty());
  world.Run(3, kStep);
  sink->events.clear();
  facade.CustomEvent("StartLevel", {{"levelNum", 0}});
  EXPECT_EQ(sink->Count("StartLevel"), 1);
}

struct EventCase {
  const char* what;
  void (*send)(VantorAdsAnalytics& facade);
  string name;
  AppEventParameters parameters;
};

TEST_F(FacadeTest, EachOperationLogsItsEventWithAValueToSumOfZero) {
  const EventCase cases[] = {
      {"a custom event without parameters", [](VantorAdsAnalytics& f) { f.CustomEvent("InterstitialLoad"); },
       "InterstitialLoad", {}},
      {"a custom event with parameters",
       [](VantorAdsAnalytics& f) { f.CustomEvent("ads_inter_load_error", {{"code", string("509")}, {"description", string("No fill")}}); },
       "ads_inter_load_error", {{"code", string("509")}, {"description", string("No fill")}}},
      {"the first-run tutorial state", [](VantorAdsAnalytics& f) { f.Tutorial(TutorialState::Start); },
       string(names::CompletedTutorial), {{string(names::ContentId), string("Start")}, {string(names::Success), 1}}},
      {"a tutorial step", [](VantorAdsAnalytics& f) { f.Tutorial(3); }, string(names::CompletedTutorial),
       {{string(names::ContentId), string("3")}, {string(names::Success), 1}}},
      {"a tutorial event with a content type that failed",
       [](VantorAdsAnalytics& f) { f.LogCompleteTutorialEvent(string("intro"), "2", false); },
       string(names::CompletedTutorial),
       {{string(names::ContentType), string("intro")}, {string(names::ContentId), string("2")}, {string(names::Success), 0}}},
      {"a completed level", [](VantorAdsAnalytics& f) { f.LevelCompleted(7); }, string(names::AchievedLevel),
       {{string(names::Level), string("7")}}},
      {"an achieved level as text", [](VantorAdsAnalytics& f) { f.LogAchieveLevelEvent("12"); },
       string(names::AchievedLevel), {{string(names::Level), string("12")}}},
  };
  InitialiseSdk();
  VantorAdsAnalytics& facade = Facade();
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    sink->events.clear();
    c.send(facade);
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].name, c.name);
    EXPECT_EQ(sink->events[0].valueToSum, 0.0f);
    EXPECT_EQ(sink->events[0].parameters, c.parameters);
  }
}

TEST_F(FacadeTest, TheInstanceIsTheFacadeCreatedLastWhileItLives) {
  InitialiseSdk();
  EXPECT_EQ(VantorAdsAnalytics::Instance(world), nullptr);
  VantorAdsAnalytics& first = Facade();
  VantorAdsAnalytics& second = Facade();
  EXPECT_EQ(VantorAdsAnalytics::Instance(world), &second);
  world.Destroy(second.Object());
  world.Tick(kStep);
  EXPECT_EQ(VantorAdsAnalytics::Instance(world), nullptr) << "a destroyed facade is no facade";
  EXPECT_FALSE(first.IsDestroyed());
}

TEST(FacadeWithoutSdk, CreatingItWithNoSocialSdkInstalledIsAClearError) {
  engine::World world;
  auto log = std::make_shared<engine::MemoryLogSink>();
  world.Log().AddSink(log);
  world.CreateObject("Analytics").AddComponent<VantorAdsAnalytics>();
  ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("no social SDK has been installed")) << log->entries[0].text;
}

}  // namespace
