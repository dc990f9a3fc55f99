/*
 * Checks a component that passes game events and activations to a social SDK which may need
 * several frames to become ready. Creating the component before then starts the SDK; events sent
 * meanwhile are kept, delivered in order once it is ready, and followed by a single move into
 * scene 1. Created when the SDK is already ready, it reports an activation at once and loads
 * nothing. The fixture's sink holds what reached the SDK and its manifest callback notes which
 * scenes were asked for, so a test ticks the world and compares the two.
 */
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
  // The SDK becomes ready after this many frames; with 1 a single tick is enough. Members are
  // initialised in declaration order, so the world and the sink must stay declared above the SDK
  // that takes them.
  explicit FacadeTest(int initFrames = 1) : social(world, sink, initFrames) {
    world.Log().AddSink(log);
    GameLogic::OutsideServices::Of(world).social = &social;
    // The callback puts nothing into the scene; it notes the index and returns true, so a load
    // shows up as one entry in built.
    world.Scenes().SetManifest({"Boot", "Game"}, [this](engine::World&, int index, engine::Scene&) {
      built.push_back(index);
      return true;
    });
  }
  // For tests that need a ready SDK before the facade exists, so it must come before Facade(). The
  // empty callback reports no activation and loads no scene, which leaves the sink empty for the
  // test.
  void InitialiseSdk() {
    social.Init({});
    world.Tick(kStep);
    ASSERT_TRUE(social.IsInitialized());
  }
  // A facade on an object that survives scene loads, as on the services container's object.
  VantorAdsAnalytics& Facade() {
    engine::SceneObject& object = world.CreateObject("Analytics");
    // Tests go on using the returned reference after scene 1 is loaded, so the object has to
    // outlive that load.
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
  // Creation only asks for the initialisation; the scene load waits for the tick in which the SDK
  // becomes ready.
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
  // Read before any tick: with a ready SDK the activation goes out during creation.
  EXPECT_EQ(Activations(), 1);
  world.Run(5, kStep);
  EXPECT_TRUE(built.empty()) << "only a pending initialisation moves into the game";
}

TEST_F(FacadeTest, AResumeReportsAnActivationAndAPauseDoesNot) {
  InitialiseSdk();
  Facade();
  world.SendApplicationPause(true);
  // The one activation counted here comes from creating the facade; the pause adds none, and the
  // resume below brings the count to 2.
  EXPECT_EQ(Activations(), 1);
  world.SendApplicationPause(false);
  EXPECT_EQ(Activations(), 2);
}

// Three frames of initialisation leave room to send events, resume or destroy the facade while the
// SDK is not ready yet.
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
  // One activation stems from the creation and one from the resume, both reported only once the
  // SDK is ready. Two activations still lead to a single load of scene 1.
  EXPECT_EQ(Activations(), 2);
  EXPECT_EQ(built, std::vector<int>{1});
}

// The names the sink saw, in order.
std::vector<string> Names(const sdk::MemoryEventSink& sink) {
  // Within this function the local hides the namespace alias of the same name.
  std::vector<string> names;
  for (const sdk::AppEvent& event : sink.events) names.push_back(event.name);
  return names;
}

TEST_F(SlowSdkFacadeTest, EventsBeforeTheSdkIsReadyReachTheLogInOrderOnceItIs) {
  VantorAdsAnalytics& facade = Facade();
  facade.CustomEvent("ads_banner_get");
  facade.Tutorial(TutorialState::Start);
  facade.CustomEvent("StartLevel", {{"levelNum", 0}});
  facade.LevelCompleted(2);
  EXPECT_TRUE(sink->events.empty()) << "nothing reaches an SDK that is not ready";
  world.Run(3, kStep);
  const std::vector<string> expected{string(names::ActivatedApp), "ads_banner_get", string(names::CompletedTutorial),
                                     "StartLevel", string(names::AchievedLevel)};
  EXPECT_EQ(Names(*sink), expected) << "the activation, then the kept events as they were sent";
  ASSERT_EQ(sink->events.size(), expected.size());
  EXPECT_EQ(sink->events[3].parameters, (AppEventParameters{{"levelNum", 0}}));
  // The level arrives as the text "2", while levelNum above stays the integer 0; the comparison
  // tells the two types apart.
  EXPECT_EQ(sink->events[4].parameters, (AppEventParameters{{string(names::Level), string("2")}}));
  EXPECT_EQ(built, std::vector<int>{1}) << "delivered before the move into the game";
  EXPECT_TRUE(log->entries.empty());
  world.Run(3, kStep);
  EXPECT_EQ(sink->events.size(), expected.size()) << "each is delivered once";
}

TEST_F(SlowSdkFacadeTest, KeptEventsGoBeforeOneSentOnceTheSdkIsReadyBeforeTheFacadeHearsOfIt) {
  // An earlier initialisation's callback runs before the facade's own and sends an event.
  VantorAdsAnalytics* facade = nullptr;
  // The facade does not exist yet, so the lambda captures the pointer by reference; it must be set
  // before the SDK becomes ready. Starting this initialisation first is what makes its callback
  // run ahead of the facade's own.
  social.Init([&facade] { facade->CustomEvent("ads_banner_loaded"); });
  facade = &Facade();
  facade->CustomEvent("ads_inter_get");
  world.Run(4, kStep);
  // The callback's event finds the SDK ready but an older event still kept, so the kept one goes
  // out first, then the new one. The activation comes last here because it waits for the facade's
  // own callback.
  const std::vector<string> expected{"ads_inter_get", "ads_banner_loaded", string(names::ActivatedApp)};
  EXPECT_EQ(Names(*sink), expected);
}

TEST_F(SlowSdkFacadeTest, EventsKeptByAFacadeThatWentStillReachTheLog) {
  VantorAdsAnalytics& facade = Facade();
  facade.CustomEvent("ads_banner_get");
  // Destroyed before the first frame, so the event can be delivered only if keeping it does not
  // depend on the facade being alive.
  world.Destroy(facade.Object());
  world.Run(4, kStep);
  EXPECT_EQ(sink->Count("ads_banner_get"), 1);
}

TEST_F(SlowSdkFacadeTest, PastTheBoundLaterEventsAreDroppedWithOneWarning) {
  VantorAdsAnalytics& facade = Facade();
  // Forty past the bound, enough to tell one warning in all from one for each dropped event.
  const int sent = static_cast<int>(VantorAdsAnalytics::kMaxKeptEvents) + 40;
  for (int i = 0; i < sent; ++i) facade.CustomEvent("Tick", {{"n", i}});
  ASSERT_EQ(log->Count(engine::LogLevel::Warning), 1) << "one warning, not one a dropped event";
  EXPECT_TRUE(log->Contains("later ones are dropped")) << log->entries[0].text;
  world.Run(3, kStep);
  ASSERT_EQ(sink->Count("Tick"), static_cast<int>(VantorAdsAnalytics::kMaxKeptEvents)) << "the first ones are kept";
  // Kept events must carry n = 0, 1, 2 and so on without a gap, which shows that the newest were
  // dropped and the order held.
  int expected = 0;
  for (const sdk::AppEvent& event : sink->events) {
    // The facade's activation is in the sink as well and carries no n, so at() would throw on it.
    if (event.name != "Tick") continue;
    EXPECT_EQ(event.parameters.at("n"), sdk::AppEventValue(expected));
    ++expected;
  }
  // The loop never sends -1, so the last entry can only be this event, and it arrives without
  // another tick.
  facade.CustomEvent("Tick", {{"n", -1}});
  EXPECT_EQ(sink->events.back().parameters.at("n"), sdk::AppEventValue(-1)) << "a ready SDK takes every event again";
}

// send is a plain function pointer, so the lambdas in the table can capture nothing and get the
// facade as their argument.
struct EventCase {
  const char* what;
  void (*send)(VantorAdsAnalytics& facade);
  string name;
  AppEventParameters parameters;
};

TEST_F(FacadeTest, EachOperationLogsItsEventWithAValueToSumOfZero) {
  // Parameters are compared whole, so an extra or missing key fails too: the content type appears
  // only where one was given. Success is the integer 1 or 0, while tutorial steps and levels are
  // text.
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
    // Drops the activation from creating the facade, and later the event of the case before, so
    // that exactly one event is left to check.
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
  // The older facade is still alive, yet the instance does not fall back to it.
  EXPECT_EQ(VantorAdsAnalytics::Instance(world), nullptr) << "a destroyed facade is no facade";
  EXPECT_FALSE(first.IsDestroyed());
}

// Uses no fixture, because the fixture installs an SDK in its constructor.
TEST(FacadeWithoutSdk, CreatingItWithNoSocialSdkInstalledIsAClearError) {
  engine::World world;
  auto log = std::make_shared<engine::MemoryLogSink>();
  world.Log().AddSink(log);
  world.CreateObject("Analytics").AddComponent<VantorAdsAnalytics>();
  // The failure ends up in the world's log during creation and does not escape from AddComponent
  // as an exception.
  ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("no social SDK has been installed")) << log->entries[0].text;
}

}  // namespace
