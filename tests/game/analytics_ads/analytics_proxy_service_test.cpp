/*
 * Checks which events reach the social SDK's log when levels, deaths, revives and interstitial ads
 * are reported to the analytics service. A call passes from the service through the
 * VantorAdsAnalytics facade to the SDK, which hands the event to a sink that the test reads. Apart
 * from the forwarding test, which wires its objects by hand, each test builds an
 * AnalyticsPackWorld and starts it up before using the service. Start-up leaves an activation
 * event of its own, so a test either expects it first or clears the sink before the calls it
 * examines.
 */
#include "game/analytics_ads/analytics_proxy_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
#include "game/core/services/services_container.h"
#include "platform/storage/user_paths.h"
#include "sdk/ads/ad_callback_raiser.h"
#include "sdk/social/app_event_names.h"
#include "sdk/social/json_lines_event_sink.h"
#include "tests/support/disk_files.h"
#include "sdk/social/memory_event_sink.h"
#include "sdk/social/social_sdk.h"
#include "tests/game/analytics_ads/analytics_pack.h"

namespace GameLogic::Services::Analytics {
namespace {

using hop_test::AnalyticsPackWorld;
using sdk::AppEvent;
using sdk::AppEventParameters;
using std::string;

// An event reduced to what the expected tables state; Named checks the dropped valueToSum.
struct Event {
  string name;
  AppEventParameters parameters;
};
// Parameter values are variants, so the held type counts as well as the number: an int 0 does not
// equal a float 0.
bool operator==(const Event& a, const Event& b) { return a.name == b.name && a.parameters == b.parameters; }
// GoogleTest finds this by argument-dependent lookup and uses it to print events when a comparison
// fails, so it has to stay in the namespace of Event.
void PrintTo(const Event& e, std::ostream* out) {
  *out << e.name << " {";
  for (const auto& [key, value] : e.parameters) {
    *out << " " << key << ": ";
    std::visit([&](const auto& v) { *out << testing::PrintToString(v); }, value);
  }
  *out << " }";
}

// Turns SDK events into comparable ones. A valueToSum other than 0 is reported here but does not
// stop the conversion, so the caller's comparison still runs.
std::vector<Event> Named(const std::vector<AppEvent>& events) {
  std::vector<Event> out;
  for (const AppEvent& e : events) {
    EXPECT_EQ(e.valueToSum, 0.0f) << e.name;
    out.push_back({e.name, e.parameters});
  }
  return out;
}

// Must stay above kScriptedEvents, which copies it: globals of one source file are initialised in
// the order of their definitions.
const Event kActivation{string(sdk::app_event_names::ActivatedApp), {}};

// One session of the game as the other subsystems drive the service, and every event it must
// leave in the social SDK's log, in order.
void PlayScriptedSession(AnalyticsPackWorld& pack) {
  // Two frames in all, one for the start-up scene and one more for the SDK and the game scene.
  pack.StartUp(1);
  // The track has to exist before a death can be matched to a chunk.
  pack.Spawner().Spawn();
  AnalyticsProxyService& service = pack.Service();
  // The pack's actual_player_id is 0, so this racer is the local player and the one with id 1 is
  // an opponent.
  Components::PlayerIdentity& player = pack.Racer("racer", 0);
  Components::PlayerIdentity& opponent = pack.Racer("racer", 1);
  sdk::AdCallbackRaiser raiser(pack.ads);

  pack.Level().SetValue(0);
  pack.StartRound();
  service.OnStartLevel();
  pack.Hop(player, 6);                      // line 6: chunk 9
  pack.world.Run(38, AnalyticsPackWorld::kStep);  // 3 s of hops + 9.5 s = 12.5 s into the round
  service.OnPlayerDeath(player, DeathType::obstacle);
  // Leaves no event: the table goes straight from the player's death to the revive request.
  service.OnPlayerDeath(opponent, DeathType::obstacle);
  service.OnPlayerRevieweRequest();
  // An opened interstitial is logged as InterstitialLoad and a closed one as InterstitialShow.
  raiser.Raise("InterstitialAdOpenedEvent");
  raiser.Raise("InterstitialAdClosedEvent");
  service.OnPlayerReviewSuccess();

  // Restarts the clock but not the racer's position. Three hops of 0.5 s and three steps of 0.25 s
  // give the 2.25 s of the second death, while the line goes on from 6 to 9.
  pack.StartRound();
  pack.Hop(player, 3);                      // line 9: the finish, no registered chunk
  pack.world.Run(3, AnalyticsPackWorld::kStep);
  service.OnPlayerDeath(player, DeathType::playerLost);
  service.OnCompleteLevel();

  pack.Level().SetValue(1);  // the session raises the level after a won session
  service.OnStartLevel();
  service.OnCompleteLevel();
}

// Death times are sums of quarter seconds, which a float holds exactly, so they can be compared
// with ==. Death type 0 is obstacle and 1 is playerLost.
const std::vector<Event> kScriptedEvents{
    kActivation,
    {"FTUEStartLevel", {{"levelNum", 0}}},
    {"StartLevel", {{"levelNum", 0}}},
    {"PlayerDeath", {{"deathTime", 12.5f}, {"chunkID", 9}, {"levelNum", 0}, {"deathType", 0}}},
    {"PlayerReviveRequest", {{"levelNum", 0}}},
    {"InterstitialLoad", {}},
    {"InterstitialShow", {}},
    {"PlayerReviveSuccess", {{"levelNum", 0}}},
    {"PlayerDeath", {{"deathTime", 2.25f}, {"chunkID", -1}, {"levelNum", 0}, {"deathType", 1}}},
    {"FTUECompleteLevel", {{"levelNum", 0}}},
    {"CompleteLevel", {{"levelNum", 0}}},
    {"StartLevel", {{"levelNum", 1}}},
    {"CompleteLevel", {{"levelNum", 1}}},
};

TEST(AnalyticsEventTable, AScriptedSessionReachesTheMemoryLogInOrder) {
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  AnalyticsPackWorld pack(sink);
  PlayScriptedSession(pack);
  EXPECT_EQ(Named(sink->events), kScriptedEvents);
  EXPECT_EQ(pack.log->Count(engine::LogLevel::Error), 0);
}

// The desktop log: one JSON object a line in the data directory of HOPRACE_HOME, read back
// with the value types it was given.
TEST(AnalyticsEventTable, AScriptedSessionReachesTheJsonLinesFileInOrder) {
  hop_test::TempDirectory home("hoprace_home");
  // The lookup answers for HOPRACE_HOME alone, so the paths depend on the temporary directory and
  // not on the environment of the machine running the test.
  const platform::UserPaths paths = platform::UserPaths::Resolve(
      [&](std::string_view name) -> std::optional<string> {
        return name == "HOPRACE_HOME" ? std::optional<string>(home.Path().string()) : std::nullopt;
      });
  // The callback turns whatever message the sink hands it into a test failure.
  auto sink = std::make_shared<sdk::JsonLinesEventSink>(
      hop_test::DiskFiles(), paths.DataDir(), [](const std::string& text) { ADD_FAILURE() << text; });
  {
    AnalyticsPackWorld pack(sink);
    PlayScriptedSession(pack);
  }

  std::vector<AppEvent> read;
  // The sink is still held above, so this read relies on the lines reaching the file without the
  // sink being destroyed. If the file cannot be opened, no line is read and the comparison below
  // fails.
  std::ifstream in(paths.DataDir() / sdk::JsonLinesEventSink::kFileName);
  for (string line; std::getline(in, line);) {
    const nlohmann::json object = nlohmann::json::parse(line);
    // `at` throws on a missing key, so a line without a name, valueToSum or parameters fails the
    // test.
    AppEvent event{object.at("name").get<string>(), object.at("valueToSum").get<float>(), {}};
    for (const auto& [key, value] : object.at("parameters").items()) {
      // The JSON number's form decides the C++ type: 9 comes back as an int and 12.5 as a float.
      // Because event comparison is sensitive to type, a float written without its decimal point
      // would make the test fail.
      if (value.is_number_integer()) event.parameters.emplace(key, value.get<int>());
      else if (value.is_number_float()) event.parameters.emplace(key, value.get<float>());
      else event.parameters.emplace(key, value.get<string>());
    }
    read.push_back(std::move(event));
  }
  EXPECT_EQ(Named(read), kScriptedEvents);
}

// A level number with the names expected, in order, from starting and from completing it.
struct LevelCase {
  int level;
  std::vector<string> started;
  std::vector<string> completed;
};

TEST(AnalyticsProxyService, OnlyLevelZeroIsAFirstTimeLevel) {
  const LevelCase cases[] = {
      {0, {"FTUEStartLevel", "StartLevel"}, {"FTUECompleteLevel", "CompleteLevel"}},
      {1, {"StartLevel"}, {"CompleteLevel"}},
      {3, {"StartLevel"}, {"CompleteLevel"}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    auto sink = std::make_shared<sdk::MemoryEventSink>();
    AnalyticsPackWorld pack(sink);
    pack.StartUp(1);
    pack.Level().SetValue(c.level);
    // Returns the names logged since the last call and empties the sink, so the start and the
    // completion are judged separately. It also checks that levelNum is the only parameter of each
    // event.
    const auto names = [&] {
      std::vector<string> out;
      for (const AppEvent& e : sink->events) {
        EXPECT_EQ(e.parameters, (AppEventParameters{{"levelNum", c.level}})) << e.name;
        out.push_back(e.name);
      }
      sink->events.clear();
      return out;
    };
    sink->events.clear();  // the activation
    pack.Service().OnStartLevel();
    EXPECT_EQ(names(), c.started);
    pack.Service().OnCompleteLevel();
    EXPECT_EQ(names(), c.completed);
  }
}

TEST(AnalyticsProxyService, EventsBeforeTheSocialSdkIsInitialisedAreLostWithoutALogLine) {
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  // The SDK needs three frames here, while StartUp(0) runs a single one, so the scene's service
  // exists before the SDK is ready.
  AnalyticsPackWorld pack(sink, 3);
  pack.StartUp(0);
  ASSERT_FALSE(pack.social.IsInitialized());
  // The count covers log entries of every level, so even an informational line about a lost event
  // would fail the test.
  const size_t lines = pack.log->entries.size();
  pack.Service().OnStartLevel();
  sdk::AdCallbackRaiser(pack.ads).Raise("InterstitialAdOpenedEvent");
  EXPECT_TRUE(sink->events.empty());
  EXPECT_EQ(pack.log->entries.size(), lines);

  pack.world.Run(3, AnalyticsPackWorld::kStep);
  ASSERT_TRUE(pack.social.IsInitialized());
  // Drops what initialisation itself logged, leaving just the events of the next call.
  sink->events.clear();
  pack.Service().OnStartLevel();
  // Counts by name because level 0 also sends FTUEStartLevel.
  EXPECT_EQ(sink->Count("StartLevel"), 1);
}

TEST(AnalyticsProxyService, AnOpponentsDeathSendsNothing) {
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  AnalyticsPackWorld pack(sink);
  pack.StartUp(1);
  pack.Spawner().Spawn();
  ASSERT_NE(pack.library->FindAsset<GameCore::Variables::IntVariable>("variables/actual_player_id"), nullptr);
  // Moves the local player to id 2, so that the pack's default id 0 is now an opponent like 1 and
  // 3.
  pack.library->FindAsset<GameCore::Variables::IntVariable>("variables/actual_player_id")->SetValue(2);
  sink->events.clear();
  for (int id : {0, 1, 3}) pack.Service().OnPlayerDeath(pack.Racer("racer", id), DeathType::obstacle);
  EXPECT_TRUE(sink->events.empty());
  pack.Service().OnPlayerDeath(pack.Racer("racer", 2), DeathType::playerLost);
  EXPECT_EQ(sink->Count("PlayerDeath"), 1);
}

// A social SDK whose log is out of order; an outside library may throw anything at all.
template <bool StdException>
class FailingSocialSdk final : public sdk::SocialSdk {
 public:
  // Claims to be ready, because events sent to an uninitialised SDK are dropped before anything
  // could throw.
  bool IsInitialized() const override { return true; }
  void Init(std::function<void()>) override {}
  void ActivateApp() override {}
  void LogAppEvent(std::string_view, float, const sdk::AppEventParameters&) override {
    if (StdException) throw std::runtime_error("social SDK: the event log is unavailable");
    // An int does not derive from std::exception, so only a catch-all handler stops it.
    throw 503;
  }
};

// One way to fail: `arrange` breaks the started world, `call` enters the service, and `logged` is
// text the error must contain. Both are plain function pointers, so the lambdas in the table
// cannot capture.
struct FailureCase {
  const char* what;
  void (*arrange)(AnalyticsPackWorld& pack);
  void (*call)(AnalyticsPackWorld& pack);
  const char* logged;
};

// For a case where the argument of the call, and not the state of the world, causes the failure.
void Nothing(AnalyticsPackWorld&) {}
void OnStart(AnalyticsPackWorld& pack) { pack.Service().OnStartLevel(); }
void OnDeath(AnalyticsPackWorld& pack) { pack.Service().OnPlayerDeath(pack.Racer("racer", 0), DeathType::obstacle); }

TEST(AnalyticsProxyService, EveryEntryPointLogsAFailureInsteadOfThrowing) {
  const FailureCase cases[] = {
      {"a level reference without its variable",
       [](AnalyticsPackWorld& pack) { pack.Service()._currentLevel.Variable.Reset(); }, OnStart,
       "the reference is not set"},
      {"the same on a revive request",
       [](AnalyticsPackWorld& pack) { pack.Service()._currentLevel.Variable.Reset(); },
       [](AnalyticsPackWorld& pack) { pack.Service().OnPlayerRevieweRequest(); }, "the reference is not set"},
      {"the same on a revive",
       [](AnalyticsPackWorld& pack) { pack.Service()._currentLevel.Variable.Reset(); },
       [](AnalyticsPackWorld& pack) { pack.Service().OnPlayerReviewSuccess(); }, "the reference is not set"},
      {"the same on a completed level",
       [](AnalyticsPackWorld& pack) { pack.Service()._currentLevel.Variable.Reset(); },
       [](AnalyticsPackWorld& pack) { pack.Service().OnCompleteLevel(); }, "the reference is not set"},
      {"a failing social SDK",
       [](AnalyticsPackWorld& pack) {
         // Static because OutsideServices keeps a bare pointer that is used after this lambda has
         // returned.
         static FailingSocialSdk<true> failing;
         GameLogic::OutsideServices::Of(pack.world).social = &failing;
       },
       OnStart, "social SDK: the event log is unavailable"},
      {"a social SDK throwing something else",
       [](AnalyticsPackWorld& pack) {
         static FailingSocialSdk<false> failing;
         GameLogic::OutsideServices::Of(pack.world).social = &failing;
       },
       OnStart, "not a std::exception"},
      {"a racer without a jump", Nothing,
       [](AnalyticsPackWorld& pack) { pack.Service().OnPlayerDeath(pack.Racer("statue", 0), DeathType::obstacle); },
       "has no Jumpable"},
      {"a game scene without a chunk spawner",
       [](AnalyticsPackWorld& pack) {
         // Removes the spawner alone and leaves the core in place, so the lookup fails one step
         // later than in the next case. A frame passes before the death is reported.
         pack.world.Destroy(pack.Spawner());
         pack.world.Tick(AnalyticsPackWorld::kStep);
       },
       OnDeath, "has no ChunkSpawner"},
      {"no controllers core",
       [](AnalyticsPackWorld& pack) {
         // Removes the whole object that carries the core, so there is no instance to ask for a
         // spawner.
         pack.world.Destroy(GameCore::Controllers::ControllersCore::Instance(pack.world)->Object());
         pack.world.Tick(AnalyticsPackWorld::kStep);
       },
       OnDeath, "no controllers core"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto sink = std::make_shared<sdk::MemoryEventSink>();
    AnalyticsPackWorld pack(sink);
    pack.StartUp(1);
    // Lays the track before `arrange`, so that the arranged fault is the only thing missing.
    pack.Spawner().Spawn();
    c.arrange(pack);
    sink->events.clear();
    EXPECT_NO_THROW(c.call(pack));
    EXPECT_TRUE(sink->events.empty());
    // Exactly one error is allowed per failure. The assertion also guards the `back()` calls
    // below, and when it fails it ends the test with the remaining cases unrun.
    ASSERT_EQ(pack.log->Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(pack.log->Contains(c.logged)) << pack.log->entries.back().text;
    // The context is the service's asset path, which tells a reader of the log where the failure
    // arose.
    EXPECT_EQ(pack.log->entries.back().context, "services/analytics");
  }
}

TEST(AnalyticsProxyService, WithNoFacadeAnEventIsDroppedQuietly) {
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  AnalyticsPackWorld pack(sink);
  pack.StartUp(1);
  // The service and its ad subscriptions stay; only the facade between it and the SDK goes.
  pack.world.Destroy(*VantorAdsAnalytics::Instance(pack.world));
  pack.world.Tick(AnalyticsPackWorld::kStep);
  ASSERT_EQ(VantorAdsAnalytics::Instance(pack.world), nullptr);
  sink->events.clear();
  pack.Service().OnStartLevel();
  sdk::AdCallbackRaiser(pack.ads).Raise("InterstitialAdClosedEvent");
  EXPECT_TRUE(sink->events.empty());
  EXPECT_EQ(pack.log->Count(engine::LogLevel::Error), 0);
}

// Records the debugging lines the forwarding operations hand to LogEvent.
struct LineRecordingService : AnalyticsProxyService {
  // Does not call the base version, so the text ends up in `lines` and nowhere else.
  void LogEvent(const string& text) override { lines.push_back(text); }
  std::vector<string> lines;
};

// An empty `line` means that the operation must not call LogEvent at all.
struct ForwardCase {
  void (*call)(AnalyticsProxyService& service);
  std::optional<string> line;
  Event event;
};

TEST(AnalyticsProxyService, EachForwardingOperationHandsItsLineToTheHookAndItsCallToTheReceiver) {
  // Lines are matched verbatim, odd spellings included. A death type appears by name in the line
  // but as a number in the event, and 0.1 must print in its short form.
  const ForwardCase cases[] = {
      {[](AnalyticsProxyService& s) { s.FTUEStartLevel(0); }, "FTUELevel started 0", {"FTUEStartLevel", {{"levelNum", 0}}}},
      {[](AnalyticsProxyService& s) { s.StartLevel(4); }, "Level started 4", {"StartLevel", {{"levelNum", 4}}}},
      {[](AnalyticsProxyService& s) { s.FTUECompleteLevel(0); }, "FTUELevel completed 0",
       {"FTUECompleteLevel", {{"levelNum", 0}}}},
      {[](AnalyticsProxyService& s) { s.CompleteLevel(4); }, "Level completed 4", {"CompleteLevel", {{"levelNum", 4}}}},
      {[](AnalyticsProxyService& s) { s.PlayerReviveRequest(2); }, "Player Revieve request 2",
       {"PlayerReviveRequest", {{"levelNum", 2}}}},
      {[](AnalyticsProxyService& s) { s.PlayerReviewSuccess(2); }, "Player Reviev success 2",
       {"PlayerReviveSuccess", {{"levelNum", 2}}}},
      {[](AnalyticsProxyService& s) { s.PlayerDeath(12.5f, 9, 3, DeathType::obstacle); },
       "deathTime: 12.5, chunkID: 9, levelNum: 3, deathType: obstacle",
       {"PlayerDeath", {{"deathTime", 12.5f}, {"chunkID", 9}, {"levelNum", 3}, {"deathType", 0}}}},
      {[](AnalyticsProxyService& s) { s.PlayerDeath(0.1f, -1, 0, DeathType::playerLost); },
       "deathTime: 0.1, chunkID: -1, levelNum: 0, deathType: playerLost",
       {"PlayerDeath", {{"deathTime", 0.1f}, {"chunkID", -1}, {"levelNum", 0}, {"deathType", 1}}}},
      {[](AnalyticsProxyService& s) { s.InterstitialLoad(); }, std::nullopt, {"InterstitialLoad", {}}},
      {[](AnalyticsProxyService& s) { s.InterstitialShow(); }, std::nullopt, {"InterstitialShow", {}}},
  };
  // Declared before the service and the world so that it is destroyed after both, as the service
  // subscribes to it.
  sdk::AdCallbacks ads;
  LineRecordingService service;
  engine::World world;
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  sdk::LocalSocialSdk social(world, sink);
  GameLogic::OutsideServices::Of(world) = {.social = &social, .ads = &ads};
  service.SetWorld(world);
  social.Init({});
  world.Tick(0.1f);
  world.CreateObject("Analytics").AddComponent<VantorAdsAnalytics>();
  // Created dormant so that the service list is filled before the container wakes; Awaken then
  // starts it with the list complete.
  engine::SceneObject& containerObject = world.CreateDormantObject("Services");
  containerObject.AddComponent<GameCore::Services::ServicesContainer>().Services() = {service};
  world.Awaken(containerObject);

  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.event.name);
    service.lines.clear();
    sink->events.clear();
    c.call(service);
    EXPECT_EQ(service.lines, c.line ? std::vector<string>{*c.line} : std::vector<string>{});
    EXPECT_EQ(Named(sink->events), std::vector<Event>{c.event});
  }
}

TEST(AnalyticsProxyService, InterstitialsAreReportedAsTheyOpenAndClose) {
  auto sink = std::make_shared<sdk::MemoryEventSink>();
  AnalyticsPackWorld pack(sink);
  pack.StartUp(1);
  sink->events.clear();
  sdk::AdCallbackRaiser raiser(pack.ads);
  // Raises the other callbacks first, to show that none of them is mistaken for an interstitial
  // opening or closing.
  for (std::string_view name : sdk::AdCallbackRaiser::Names())
    if (name != "InterstitialAdOpenedEvent" && name != "InterstitialAdClosedEvent") raiser.Raise(name);
  EXPECT_TRUE(sink->events.empty()) << "only the opened and closed interstitial callbacks are reported";

  raiser.Raise("InterstitialAdOpenedEvent");
  raiser.Raise("InterstitialAdClosedEvent");
  raiser.Raise("InterstitialAdOpenedEvent");
  EXPECT_EQ(Named(sink->events),
            (std::vector<Event>{{"InterstitialLoad", {}}, {"InterstitialShow", {}}, {"InterstitialLoad", {}}}));
  // Still two subscriptions after three reported callbacks, so handling an ad does not add another
  // handler.
  EXPECT_EQ(pack.ads.SubscriberCount(), 2);
}

}  // namespace
}  // namespace GameLogic::Services::Analytics
