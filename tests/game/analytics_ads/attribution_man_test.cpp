/*
 * Checks that the AttributionMan component starts the attribution SDK with the keys from its data
 * asset, and that it reports an error and starts nothing when the asset is missing. The fixture
 * prepares the types, the world and the data; Boot then writes a scene with the given component
 * fields, loads it and runs a few frames. The tests read the outcome from the local SDK and the
 * in-memory log.
 */
#include "game/analytics_ads/attribution_man.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_ads_data.h"
#include "game/game_types.h"
#include "sdk/attribution/local_attribution_sdk.h"
#include "tests/support/temp_directory.h"

namespace {

constexpr const char* kDevKey = "Xq7LmR2vNc9TgBw4KpZs1H";

class AttributionManTest : public testing::Test {
 protected:
  // The types are registered before the library is built on them, and the manifest is only loaded
  // in Boot, once the scene file it names has been written.
  AttributionManTest() {
    engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    world.Log().AddSink(log);
    GameLogic::OutsideServices::Of(world).attribution = &attribution;
    pack.Write("manifest.json", R"({"scenes": ["scenes/boot"]})");
    pack.Write("data/vantor_ads.json", std::string(R"({"type": "VantorAdsData", "fields": {
      "BundleID": "com.vantor.hoprace", "AttributionDevKey": ")") + kDevKey + R"(", "AdsAndroidAppKey": "1a2b3c4d"}})");
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Path());
    // Kept as a plain pointer because ownership moves to the world on the next line.
    library = content.get();
    world.SetContent(std::move(content));
  }
  // `attributionFields` is JSON object text, inserted as it stands. A failed ASSERT here leaves
  // Boot only, and the test body carries on.
  void Boot(const std::string& attributionFields) {
    pack.Write("scenes/boot.json", R"({"objects": [{"name": "Attribution", "components": [
      {"type": "AttributionMan", "fields": )" + attributionFields + "}]}]}");
    ASSERT_TRUE(library->LoadManifest());
    world.Scenes().LoadScene(0);
    world.Run(3, 0.1f);
  }

  hop_test::TempDirectory pack{"attribution_pack"};
  engine::TypeRegistry types;
  engine::World world{engine::WorldOptions{.types = &types}};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  // Logs through the world, so it must be declared after it.
  sdk::LocalAttributionSdk attribution{world.Log()};
  engine::ContentLibrary* library = nullptr;
};

TEST_F(AttributionManTest, StartsTheSdkWithThePublisherKeysAndNeverLogsTheDevKey) {
  Boot(R"({"VantorAdsData": "@data/vantor_ads"})");
  EXPECT_TRUE(attribution.IsInitialized());
  EXPECT_EQ(attribution.DevKey(), kDevKey);
  EXPECT_EQ(attribution.AppId(), "com.vantor.hoprace");
  EXPECT_EQ(attribution.CallbackObjectName(), "AttributionCallbacks");
  // The asset's JSON does not set this field, so 30 is its default.
  EXPECT_EQ(library->FindAsset<VantorAdsData>("data/vantor_ads")->InterstitialTimeout, 30.0f);
  // With an empty log the loop below would pass without checking anything.
  ASSERT_FALSE(log->entries.empty()) << "the SDK reports its start";
  for (const engine::LogEntry& entry : log->entries) {
    // Looks for the first six characters, so a shortened key in the text is caught too.
    EXPECT_EQ(entry.text.find(std::string(kDevKey).substr(0, 6)), std::string::npos) << entry.text;
    EXPECT_EQ(entry.context.find(kDevKey), std::string::npos) << entry.context;
  }
}

TEST_F(AttributionManTest, WithoutItsDataAssetItFailsAtStartAndStartsNothing) {
  Boot("{}");
  EXPECT_FALSE(attribution.IsInitialized());
  EXPECT_EQ(attribution.DevKey(), "");
  ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("AttributionMan.Start")) << log->entries.back().text;
}

}  // namespace
