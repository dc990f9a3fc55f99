// The services as content wires them: the start-up scene holds the services container with the
// four services of the player data and application, the analytics facade and the player profile
// on one surviving object; the facade moves into the game scene once the social SDK is ready.
#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "game/game_types.h"
#include "game/services/player_location_service.h"
#include "game/services/player_profile.h"
#include "game/services/scenes_service.h"
#include "sdk/geo/locale_geo_location.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/social/memory_event_sink.h"
#include "tests/support/temp_directory.h"

namespace GameLogic::Services {
namespace {

using GameCore::Variables::BoolVariable;
using GameCore::Variables::IntVariable;
using GameCore::Variables::StringVariable;
constexpr float kStep = 0.1f;

// Writes a small but complete content pack. Assets refer to each other by "@" and their path
// without the extension, so a renamed file needs its references changed too.
void WritePack(const hop_test::TempDirectory& pack) {
  // The order here gives the scenes their indexes: boot is 0, which StartUp loads, and game is 1,
  // which _gameScene in services/scenes.json must match.
  pack.Write("manifest.json", R"({"scenes": ["scenes/boot", "scenes/game"]})");
  pack.Write("variables/player_level.json", R"({"type": "IntVariable", "fields": {"_value": 0}})");
  pack.Write("variables/player_name.json", R"({"type": "StringVariable", "fields": {"_value": ""}})");
  for (const char* flag : {"music_enabled", "sound_enabled", "ads_enabled"})
    pack.Write(std::string("variables/") + flag + ".json", R"({"type": "BoolVariable", "fields": {"_value": true}})");
  pack.Write("services/player_data.json", R"({
    "type": "PlayerDataService",
    "fields": {
      "_playerLevel": {"UseReference": true, "Variable": "@variables/player_level"},
      "_playerName": {"UseReference": true, "Variable": "@variables/player_name"},
      "_musicEnabled": {"UseReference": true, "Variable": "@variables/music_enabled"},
      "_soundEnabled": {"UseReference": true, "Variable": "@variables/sound_enabled"},
      "_adsEnabled": {"UseReference": true, "Variable": "@variables/ads_enabled"}
    }
  })");
  pack.Write("services/location.json", R"({"type": "PlayerLocationService", "fields": {"_codes": ["fi"]}})");
  pack.Write("services/scenes.json", R"({"type": "ScenesService", "fields": {"_gameScene": 1}})");
  // Differs from the built-in 60, so the test can tell that the cap came from the pack.
  pack.Write("services/frame_rate.json", R"({"type": "FrameRateService", "fields": {"_maxFPS": 30}})");
  // The container is listed before the facade and the profile on the same object. That object
  // survives scene loads, so the services go on into the game scene without being set up again.
  pack.Write("scenes/boot.json", R"({
    "objects": [{
      "name": "Services",
      "components": [
        {"type": "ServicesContainer", "fields": {"_services": [
          "@services/player_data", "@services/location", "@services/scenes", "@services/frame_rate"]}},
        {"type": "VantorAdsAnalytics"},
        {"type": "PlayerProfile"}
      ]
    }]
  })");
  pack.Write("scenes/game.json", R"({"objects": [{"name": "Game"}]})");
}

class ServicesPack : public testing::Test {
 protected:
  // Types are registered and the pack is written before the library is created on both. The store
  // and the library pass into the world's ownership; the raw pointers kept here are for the tests
  // to look inside.
  ServicesPack() {
    engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    WritePack(pack);
    auto owned = std::make_unique<engine::MemoryPreferenceStore>();
    store = owned.get();
    world.SetPreferences(std::move(owned));
    world.Log().AddSink(log);
    // Assigns the whole struct, so the outside services not named here, such as the flag atlas, go
    // back to their defaults.
    OutsideServices::Of(world) = {.social = &social, .geoLocation = &geo};
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Path());
    library = content.get();
    world.SetContent(std::move(content));
  }
  // Finds a loaded asset by its path in the pack. The services work on the same object: a level
  // set through it is what a pause writes to the store.
  template <class A>
  A& Asset(const char* path) {
    A* asset = library->FindAsset<A>(path);
    EXPECT_NE(asset, nullptr) << path;
    return *asset;
  }
  // The manifest must be loaded first, since scene 0 is looked up in it. Three frames are enough
  // for the boot scene to start, the SDK to become ready, the facade to move on to scene 1 and the
  // country to arrive.
  void StartUp() {
    ASSERT_TRUE(library->LoadManifest());
    world.Scenes().LoadScene(0);
    world.Run(3, kStep);
  }

  // Members are destroyed in reverse order, so the directory outlasts the library reading from it,
  // and social and geo go before the world they were given.
  hop_test::TempDirectory pack{"services_pack"};
  engine::TypeRegistry types;
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::MemoryPreferenceStore* store = nullptr;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<sdk::MemoryEventSink> events = std::make_shared<sdk::MemoryEventSink>();
  sdk::LocalSocialSdk social{world, events};
  // A fixed LANG makes the country independent of the machine: "pt_BR.UTF-8" leads to "BR".
  sdk::LocaleGeoLocation geo{world, [](std::string_view name) -> std::optional<std::string> {
                               return name == "LANG" ? std::optional<std::string>("pt_BR.UTF-8") : std::nullopt;
                             }};
  engine::ContentLibrary* library = nullptr;
};

TEST_F(ServicesPack, StartUpLoadsThePlayerAndReachesTheGameScene) {
  // Stored before StartUp, because the player data is read while the boot scene starts. Each value
  // differs from both the pack's value and the service's default, so it can only have come from
  // the store.
  store->SetInt("playerLevel", 4);
  store->SetString("playerName", "Ana");
  store->SetInt("musicEnabled", 0);
  StartUp();
  EXPECT_TRUE(library->Problems().empty());
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1) << "the facade moved into the game";
  EXPECT_EQ(Asset<IntVariable>("variables/player_level").Value(), 4);
  EXPECT_EQ(Asset<StringVariable>("variables/player_name").Value(), "Ana");
  EXPECT_FALSE(Asset<BoolVariable>("variables/music_enabled").Value());
  // No soundEnabled key was stored, so the default of on applies, next to a music switch that was
  // stored as 0.
  EXPECT_TRUE(Asset<BoolVariable>("variables/sound_enabled").Value());
  EXPECT_EQ(world.Time().TargetFrameRate(), 30);
  EXPECT_EQ(Asset<PlayerLocationService>("services/location").PlayerLocation(), "BR");
  // The store holds no FirstRun key at the start, so this counts as a first run and the flag is
  // then cleared to 0.
  EXPECT_TRUE(PlayerProfile::IsFirstRun(world));
  EXPECT_EQ(store->GetInt("FirstRun", -1), 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(ServicesPack, ASessionWonThenAPauseStoresTheLevelAndTheNextSessionKeepsTheLiveValues) {
  StartUp();
  auto& level = Asset<IntVariable>("variables/player_level");
  level.SetValue(level.Value() + 1);
  // Winning changes only the variable: -1 shows that the key is still absent. The pause then
  // stores 0 + 1 = 1.
  EXPECT_EQ(store->GetInt("playerLevel", -1), -1);
  world.SendApplicationPause(true);
  EXPECT_EQ(store->GetInt("playerLevel", -1), 1);

  // Left unsaved on purpose: the store still holds 1, so if loading the game ran Init again, the
  // level would fall back from 2 to 1.
  level.SetValue(2);
  Asset<ScenesService>("services/scenes").LoadGame();
  world.Run(2, kStep);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(level.Value(), 2) << "the services are not initialised again";
  // The quit stores 2, which shows that the service still receives the app's events after the
  // scene was loaded again.
  world.SendApplicationQuit();
  EXPECT_EQ(store->GetInt("playerLevel", -1), 2);
}

}  // namespace
}  // namespace GameLogic::Services
