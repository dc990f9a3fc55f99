// tests/fixtures/session_pack loaded as a game scene: spawn points, the camera point and the
// session's controllers (spawner, round handler, knock-out controller) wired to shared
// variables, with a scripted geolocation and the shipped flag atlas. Nothing runs a session
// state machine here: the fixture resets the session table as the session would, and the
// tests call the controllers. Frames are 0.25 s, so a 1.5 s release time is six frames.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/commands/action_command.h"
#include "game/core/commands/command_list.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/complete_round_handler.h"
#include "game/session/player_spawner.h"
#include "game/session/players_killer.h"
#include "game/session/session_players_variable.h"
#include "game/session/spawn_point_variable.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/geo_location.h"
#include "tests/support/fixtures.h"

namespace session_test {

constexpr float kStep = 0.25f;

using Lines = std::vector<std::string>;
struct Journal {
  Lines lines;
};

// Writes every EnableObject and DisableObject of its racer, with the racer's id.
struct SessionProbe : GameCore::BaseObjects::BaseComponent {
  void EnableObject() override { Write("Enable"); }
  void DisableObject() override { Write("Disable"); }
  void Write(const std::string& what) {
    auto* identity = Container().Get().Component<GameLogic::Components::PlayerIdentity>();
    World().PerWorld<Journal>().lines.push_back(what + " " + (identity ? std::to_string(identity->PlayerID().Value()) : "-"));
  }
};

// The analytics service with its death reports recorded instead of sent.
struct RecordingAnalytics : GameLogic::Services::Analytics::AnalyticsProxyService {
  struct Death {
    int chunkID;
    GameLogic::Services::Analytics::DeathType deathType;
  };
  void PlayerDeath(float /*deathTime*/, int chunkID, int /*levelNum*/,
                   GameLogic::Services::Analytics::DeathType deathType) override {
    deaths.push_back({chunkID, deathType});
  }
  std::vector<Death> deaths;
};

// A geolocation that answers when the test says so.
struct ScriptedGeoLocation final : sdk::GeoLocation {
  void RequestLocation(engine::Component& host, Callback done) override {
    hosts.push_back(&host);
    pending.push_back(std::move(done));
  }
  void Answer(const std::string& countryCode, bool networkError) {
    Callback done = std::move(pending.front());
    pending.erase(pending.begin());
    done({countryCode}, networkError);
  }
  std::vector<engine::Component*> hosts;
  std::vector<Callback> pending;
};

// Counts the runs of the command list it is subscribed to, and runs a check at each.
struct RunCounter {
  explicit RunCounter(std::function<void()> check = {}) : check(std::move(check)) {}
  int runs = 0;
  std::function<void()> check;
  GameCore::Commands::ActionCommand command{[this] {
    ++runs;
    if (check) check();
  }};
};

engine::TypeRegistry SessionTypes();

struct SessionPack {
  SessionPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), hop_test::FixturesDirectory() / "session_pack");
    library = content.get();
    world.SetContent(std::move(content));
    GameLogic::OutsideServices::Of(world).geoLocation = &geo;
    GameLogic::OutsideServices::Of(world).flags = &atlas;
    if (!library->LoadManifest()) throw std::runtime_error("session_pack has no manifest");
    LoadGame();
  }

  // Loads the game scene (again) and resets the session table to the session's racer count.
  void LoadGame() {
    world.Scenes().LoadScene(0);
    world.Tick(kStep);
    for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
    Asset<GameLogic::Data::SessionPlayersVariable>("variables/session_players").Value()->ResetData(MaxPlayers());
  }

  template <class A>
  A& Asset(std::string_view path) {
    A* asset = library->FindAsset<A>(path);
    if (!asset) throw std::runtime_error(std::string(path) + " has problems");
    return *asset;
  }
  template <class C>
  C& Controller() {
    auto* core = GameCore::Controllers::ControllersCore::Instance(world);
    C* controller = core ? core->Controller<C>() : nullptr;
    if (!controller) throw std::runtime_error("the scene has no controller of that type");
    return *controller;
  }
  GameLogic::Controllers::PlayerSpawner& Spawner() { return Controller<GameLogic::Controllers::PlayerSpawner>(); }
  GameLogic::Controllers::CompleteRoundHandler& Handler() {
    return Controller<GameLogic::Controllers::CompleteRoundHandler>();
  }
  GameLogic::Controllers::PlayersKiller& Killer() { return Controller<GameLogic::Controllers::PlayersKiller>(); }

  GameCore::Variables::IntVariable& Int(std::string_view path) { return Asset<GameCore::Variables::IntVariable>(path); }
  GameCore::Variables::FloatVariable& Float(std::string_view path) {
    return Asset<GameCore::Variables::FloatVariable>(path);
  }
  GameCore::Variables::BoolVariable& PlayerLost() { return Asset<GameCore::Variables::BoolVariable>("variables/player_lost"); }
  GameCore::Commands::CommandList& List(std::string_view path) {
    return *Asset<GameCore::Variables::CommandListVariable>(path).Value();
  }
  GameLogic::Data::SessionPlayersData& Table() {
    return *Asset<GameLogic::Data::SessionPlayersVariable>("variables/session_players").Value();
  }
  GameCore::RuntimeLists::RuntimeList& Racers() { return Asset<GameCore::RuntimeLists::RuntimeList>("lists/racers"); }
  RecordingAnalytics& Analytics() { return Asset<RecordingAnalytics>("services/analytics"); }
  int MaxPlayers() { return Int("variables/max_players").Value(); }

  // The listed racers' ids, in list order.
  std::vector<int> RacerIds() {
    std::vector<int> ids;
    for (const auto& racer : Racers().Objects())
      ids.push_back(racer.IsMissing() ? -1 : Identity(racer.Get()).PlayerID().Value());
    return ids;
  }
  static GameLogic::Components::PlayerIdentity& Identity(GameCore::BaseObjects::BaseObject& racer) {
    return *racer.Component<GameLogic::Components::PlayerIdentity>();
  }
  // The listed racer of that id.
  GameLogic::Components::PlayerIdentity& Racer(int id) {
    for (const auto& racer : Racers().Objects())
      if (!racer.IsMissing() && Identity(racer.Get()).PlayerID().Value() == id) return Identity(racer.Get());
    throw std::runtime_error("no listed racer " + std::to_string(id));
  }
  static engine::SceneObject& Root(GameLogic::Components::PlayerIdentity& racer) {
    return racer.Container().Get().Object();
  }
  engine::Vec3 SpawnPoint(int id) {
    return Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points").Value()->SpawnPoints().at(id)->GetTransform().Position();
  }

  // The player and `count` - 1 opponents (ids 0 to count - 1), all listed in id order: the
  // opponents share one arrival delay.
  void SpawnRacers(int count) {
    Float("variables/min_load_time").SetValue(1.0f);
    Float("variables/max_load_time").SetValue(1.0f);
    Spawner().SpawnActualPlayer();
    Spawner().SpawnPlayers(count);
    Frames(4);
    if (static_cast<int>(Racers().Objects().size()) != count) throw std::runtime_error("the racers did not all arrive");
  }

  Lines TakeJournal() { return std::exchange(world.PerWorld<Journal>().lines, {}); }
  void Frames(int n) { world.Run(n, kStep); }
  int Errors() const { return sink->Count(engine::LogLevel::Error); }
  void ExpectNoErrors() const {
    for (const auto& entry : sink->entries)
      if (entry.level == engine::LogLevel::Error) ADD_FAILURE() << entry.text << " (" << entry.context << ")";
  }

  // Declared before the world: the world's objects may reach them until it is gone.
  ScriptedGeoLocation geo;
  sdk::FlagAtlas atlas = sdk::FlagAtlas::Load(hop_test::DiskFiles(), hop_test::FixturesDirectory() / ".." / ".." / "content" / sdk::kFlagAtlasIndexPath);
  engine::TypeRegistry types = SessionTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

}  // namespace session_test
