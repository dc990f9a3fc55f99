// A small content pack of the analytics start-up, written from inline JSON: the start-up scene
// carries the services container with the analytics service and, on the same surviving object,
// the analytics facade; the game scene holds a chunk spawner whose track is always the starter
// (2 lines), chunk 7 (3 lines), chunk 9 (4 lines) and the finish. So lines 0 to 4 lie on chunk 7,
// lines 5 to 8 on chunk 9, and line 9 on the finish (-1). The racer hops one line a jump.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/game_types.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/chunks/chunk_spawner.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/social/app_event_sink.h"
#include "sdk/social/local_social_sdk.h"
#include "tests/support/temp_directory.h"

namespace hop_test {

void WriteAnalyticsPack(const TempDirectory& pack);

class AnalyticsPackWorld {
 public:
  static constexpr float kStep = 0.25f;

  explicit AnalyticsPackWorld(std::shared_ptr<sdk::AppEventSink> sink, int socialInitFrames = 1)
      : social(world, std::move(sink), socialInitFrames) {
    WriteAnalyticsPack(pack);
    world.Log().AddSink(log);
    GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world);
    outside.social = &social;
    outside.ads = &ads;
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Path());
    library = content.get();
    world.SetContent(std::move(content));
    EXPECT_TRUE(library->LoadManifest());
  }

  // Builds the start-up scene; `frames` more frames let the social SDK finish and the game
  // scene load.
  void StartUp(int frames) {
    world.Scenes().LoadScene(0);
    world.Run(1 + frames, kStep);
  }
  GameLogic::Controllers::ChunkSpawner& Spawner() {
    auto* core = GameCore::Controllers::ControllersCore::Instance(world);
    EXPECT_NE(core, nullptr) << "the game scene is not loaded";
    return *core->Controller<GameLogic::Controllers::ChunkSpawner>();
  }
  GameLogic::Services::Analytics::AnalyticsProxyService& Service() {
    return *library->FindAsset<GameLogic::Services::Analytics::AnalyticsProxyService>("services/analytics");
  }
  GameCore::Variables::IntVariable& Level() {
    return *library->FindAsset<GameCore::Variables::IntVariable>("variables/current_level");
  }
  GameCore::Variables::FloatVariable& RoundStartTime() {
    return *library->FindAsset<GameCore::Variables::FloatVariable>("variables/round_start_time");
  }
  // A racer of the template `name` with the id `playerID`.
  GameLogic::Components::PlayerIdentity& Racer(const std::string& name, int playerID) {
    const engine::Template* tmpl = library->FindTemplate("templates/" + name);
    if (!tmpl) throw std::logic_error("the racer template " + name + " does not load: " + Problems());
    engine::SceneObject& racer = library->Instantiate(*tmpl);
    auto* identity = racer.GetComponentInChildren<GameLogic::Components::PlayerIdentity>();
    identity->PlayerID().Constant = playerID;
    return *identity;
  }
  std::string Problems() const {
    std::string text;
    for (const engine::ContentError& problem : library->Problems()) text += "\n" + problem.Line();
    return text;
  }
  // `count` jumps, each given the time to allow the next.
  void Hop(GameLogic::Components::PlayerIdentity& racer, int count) {
    auto* jumpable = racer.Object().GetComponent<GameLogic::Components::Jumpable>();
    for (int i = 0; i < count; ++i) {
      jumpable->Jump();
      world.Run(2, kStep);
    }
  }
  void StartRound() { RoundStartTime().SetValue(static_cast<float>(world.Time().GameTime())); }

  TempDirectory pack{"analytics_pack"};
  engine::TypeRegistry types = [] {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    // The racer's collider, for as long as no registration of the engine's own types adds it.
    if (!registry.Of<engine::Collider>()) {
      registry.Add<engine::Collider>("Collider", "Engine.Physics");
      registry.Add<engine::BoxCollider>("BoxCollider", "Engine.Physics").Base<engine::Collider>();
    }
    return registry;
  }();
  sdk::AdCallbacks ads;  // outlives the service subscribed to it
  engine::World world{engine::WorldOptions{.types = &types}};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  sdk::LocalSocialSdk social;
  engine::ContentLibrary* library = nullptr;
};

}  // namespace hop_test
