/*
 * Follows the first-run flag from the preference store through the player profile to the analytics
 * event. A starting profile reads the flag, stores 0 and saves, and on a first run reports the
 * start of the tutorial through the facade and the social SDK into a memory sink. The two fixtures
 * differ in how many frames the SDK needs, which covers an SDK that is ready and one that is still
 * starting. Several profiles can start in one world, and IsFirstRun then answers for the latest.
 */
#include "game/services/player_profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
#include "sdk/social/app_event_names.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/social/memory_event_sink.h"

namespace GameLogic::Services {
namespace {

namespace names = sdk::app_event_names;
constexpr float kStep = 0.1f;

// A run of the app: the facade with the social SDK, and the device's preference store.
class ProfileTest : public testing::Test {
 protected:
  explicit ProfileTest(int sdkInitFrames = 1) : social(world, sink, sdkInitFrames) {
    auto owned = std::make_unique<engine::MemoryPreferenceStore>();
    store = owned.get();
    world.SetPreferences(std::move(owned));
    world.Log().AddSink(log);
    OutsideServices::Of(world).social = &social;
  }
  // Initialises the SDK and gives it the one frame it needs before the facade exists, so an event
  // can go out as soon as a profile starts. Not meant for the slow fixture, whose SDK needs three
  // frames.
  void StartFacadeWithSdkReady() {
    social.Init({});
    world.Tick(kStep);
    world.CreateObject("Analytics").AddComponent<VantorAdsAnalytics>();
  }
  // A profile starts before its first frame.
  void StartProfile() {
    world.CreateObject("Profile").AddComponent<PlayerProfile>();
    world.Tick(kStep);
  }
  int TutorialEvents() const { return sink->Count(names::CompletedTutorial); }

  // Declaration order matters: social is built from world and sink, so both must come before it,
  // and it is destroyed before them.
  engine::World world;
  engine::MemoryPreferenceStore* store = nullptr;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<sdk::MemoryEventSink> sink = std::make_shared<sdk::MemoryEventSink>();
  sdk::LocalSocialSdk social;
};

// A social SDK that takes three frames to start.
class SlowSdkProfileTest : public ProfileTest {
 protected:
  SlowSdkProfileTest() : ProfileTest(3) {}
};

TEST_F(ProfileTest, TheFirstRunIsReportedOnceWithTheStartTutorialEvent) {
  StartFacadeWithSdkReady();
  EXPECT_FALSE(PlayerProfile::IsFirstRun(world)) << "false until read";
  StartProfile();
  EXPECT_TRUE(PlayerProfile::IsFirstRun(world));
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(store->GetInt("FirstRun", -1), 0);
  EXPECT_EQ(store->SaveCount(), 1) << "cleared and saved at once";
  ASSERT_EQ(TutorialEvents(), 1);
  const sdk::AppEvent& event = sink->events.back();
  EXPECT_EQ(event.parameters, (sdk::AppEventParameters{{std::string(names::ContentId), std::string("Start")},
                                                      {std::string(names::Success), 1}}));

  StartProfile();  // the profile of a later scene, or of the next run
  EXPECT_FALSE(PlayerProfile::IsFirstRun(world));
  EXPECT_EQ(TutorialEvents(), 1);
}

struct StoredCase {
  std::optional<int> stored;
  bool firstRun;
};

TEST_F(ProfileTest, OnlyAnAbsentFlagOrAStoredOneIsAFirstRun) {
  StartFacadeWithSdkReady();
  for (const StoredCase& c : {StoredCase{std::nullopt, true}, {1, true}, {0, false}, {2, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // The profile of the previous round stored 0, so the key is removed before this round sets up
    // its own state.
    store->DeleteKey("FirstRun");
    if (c.stored) store->SetInt("FirstRun", *c.stored);
    // The sink keeps the events of earlier rounds, hence the comparison of differences instead of
    // totals.
    const int events = TutorialEvents();
    StartProfile();
    EXPECT_EQ(PlayerProfile::IsFirstRun(world), c.firstRun);
    EXPECT_EQ(TutorialEvents() - events, c.firstRun ? 1 : 0);
    EXPECT_EQ(store->GetInt("FirstRun", -1), 0);
  }
}

TEST_F(SlowSdkProfileTest, AFirstRunBeforeTheSdkIsReadyIsReportedOnceItIs) {
  // The facade starts the SDK, which is still initialising when the profile starts.
  world.CreateObject("Analytics").AddComponent<VantorAdsAnalytics>();
  // Both components start in the same tick, with the SDK still two frames or more from ready. The
  // flag is handled at once, while the event has to wait.
  world.CreateObject("Profile").AddComponent<PlayerProfile>();
  world.Tick(kStep);
  EXPECT_TRUE(PlayerProfile::IsFirstRun(world));
  EXPECT_EQ(store->GetInt("FirstRun", -1), 0) << "read and cleared at once";
  EXPECT_EQ(TutorialEvents(), 0);
  world.Run(3, kStep);
  ASSERT_EQ(TutorialEvents(), 1);
  EXPECT_EQ(sink->events.front().name, names::ActivatedApp) << "after the SDK's own activation";
  // Three more frames give a repeated report the chance to show up.
  world.Run(3, kStep);
  EXPECT_EQ(TutorialEvents(), 1) << "once";
}

// Reading the flag must not depend on analytics: without a facade nothing is reported, and that is
// not worth a log line.
TEST_F(ProfileTest, WithNoFacadeTheFirstRunIsStillReadAndCleared) {
  StartProfile();
  EXPECT_TRUE(PlayerProfile::IsFirstRun(world));
  EXPECT_EQ(store->GetInt("FirstRun", -1), 0);
  EXPECT_TRUE(log->entries.empty());
}

}  // namespace
}  // namespace GameLogic::Services
