// tests/fixtures/session_game run headless: the boot scene's services container (build index
// 0) moves on into the game scene (build index 1) once the social SDK is ready, and the game
// scene's controllers core starts a session. The outside SDKs are the headless ones (social
// log into memory, ad callbacks raised by the test, the locale's country), audio goes to the
// null platform's output, preferences to a memory store.
//
// Two test stand-ins replace what later parts of the game bring: the finish zone (a component
// on the finish chunk that reports every movable racer passing its Z to the round handler,
// through the handler's reference asset) and the opponents' brain (a component that makes an
// opponent hop at a fixed interval while it may move). The human player is scripted by the
// test through pointer releases.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/commands/action_command.h"
#include "game/core/commands/command_list.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/flying_stat_view.h"
#include "game/session/complete_round_handler.h"
#include "game/session/complete_round_handler_reference.h"
#include "game/session/session_players_variable.h"
#include "game/session/spawn_point_variable.h"
#include "game/session/session_state_controller.h"
#include "platform/null/null_platform.h"
#include "sdk/ads/ad_callback_raiser.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/locale_geo_location.h"
#include "sdk/sdk_types.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/sdk_types.h"
#include "sdk/social/memory_event_sink.h"
#include "tests/support/fixtures.h"

namespace session_game {

// A sixteenth of a second: game times add up exactly, and a 0.5 s hop takes eight frames.
constexpr float kStep = 0.0625f;

// The finish zone's stand-in: reports each movable racer whose root has reached this object's
// Z, as the zone's command does for a racer entering it.
struct FinishLineStandIn : engine::Component {
  void Update() override;

  engine::Handle<GameLogic::Data::CompleteRoundHandlerReference> _handler;
  engine::Handle<GameCore::RuntimeLists::RuntimeList> _racers;
};

// The opponents' brain's stand-in: a hop every `_interval` seconds of game time while the racer
// may move; the clock starts over whenever it may not.
struct OpponentClockStandIn : engine::Component {
  void Update() override;

  float _interval = 0.5f;
  float _elapsed = 0.0f;
};

engine::TypeRegistry SessionGameTypes();

// Counts the runs of a shared command list, from outside the scene; it leaves the list when
// it goes.
class ListRuns {
 public:
  explicit ListRuns(GameCore::Commands::CommandList& list) : list_(list) { list_.Insert(&command_); }
  ~ListRuns() { list_.Remove(&command_); }
  ListRuns(const ListRuns&) = delete;
  ListRuns& operator=(const ListRuns&) = delete;
  int Runs() const { return runs_; }

 private:
  GameCore::Commands::CommandList& list_;
  int runs_ = 0;
  GameCore::Commands::ActionCommand command_{[this] { ++runs_; }};
};

class SessionGame {
 public:
  // `maxPlayers` replaces the racers per session before anything reads it; `pack` is a
  // fixture pack with the same assets (tests/fixtures/screens_game adds the screens).
  explicit SessionGame(int maxPlayers = 4, std::string_view pack = "session_game");
  ~SessionGame() { ExpectNoErrors(); }

  // Builds the boot scene and runs until the game scene has started its session.
  void StartUp();

  void Frames(int n) { world.Run(n, kStep); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }
  // The human player's tap: a release of the pointer, seen in the next frame.
  void Tap() {
    world.Input().QueuePointerRelease({100.0f, 100.0f});
    Frames(1);
  }
  // Taps every `frames` frames until the player's racer may no longer move (it finished).
  void TapToFinish(int frames = 6) {
    for (int i = 0; i < 100 && Identity(Player()).CanMove().Value(); ++i) {
      Tap();
      Frames(frames - 1);
    }
  }
  // Frames until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) Frames(1);
    return done();
  }

  template <class A>
  A& Asset(std::string_view path) {
    A* asset = library->FindAsset<A>(path);
    if (!asset) throw std::runtime_error(std::string(path) + " has problems");
    return *asset;
  }
  GameCore::Variables::IntVariable& Int(std::string_view path) { return Asset<GameCore::Variables::IntVariable>(path); }
  int Round() { return Int("variables/current_round").Value(); }
  int Level() { return Int("variables/current_level").Value(); }
  bool PlayerLost() { return Asset<GameCore::Variables::BoolVariable>("variables/player_lost").Value(); }
  float RoundStartTime() { return Asset<GameCore::Variables::FloatVariable>("variables/round_start_time").Value(); }
  GameCore::Commands::CommandList& List(std::string_view path) {
    return *Asset<GameCore::Variables::CommandListVariable>(path).Value();
  }
  void NextState() { List("commands/next_state").Execute(); }
  GameLogic::Data::SessionPlayersData& Table() {
    return *Asset<GameLogic::Data::SessionPlayersVariable>("variables/session_players").Value();
  }
  GameCore::RuntimeLists::RuntimeList& Racers() { return Asset<GameCore::RuntimeLists::RuntimeList>("lists/racers"); }

  GameCore::Controllers::ControllersCore* Core() { return GameCore::Controllers::ControllersCore::Instance(world); }
  template <class C>
  C* Controller() {
    GameCore::Controllers::ControllersCore* core = Core();
    return core ? core->Controller<C>() : nullptr;
  }
  GameLogic::Controllers::SessionStateController* Session() {
    return Controller<GameLogic::Controllers::SessionStateController>();
  }
  GameLogic::Controllers::SessionStateController& Controller() {
    if (auto* session = Session()) return *session;
    throw std::runtime_error("no session state controller alive");
  }
  GameLogic::Controllers::CompleteRoundHandler& Handler() {
    return *Controller<GameLogic::Controllers::CompleteRoundHandler>();
  }
  // The current track's root, or nullptr before the first one is laid.
  engine::SceneObject* Track() {
    for (const auto& object : world.AllObjects())
      if (object && object->Name() == "SpawnedChunks" && !object->IsPendingDestroy()) return object.get();
    return nullptr;
  }

  static GameLogic::Components::PlayerIdentity& Identity(GameCore::BaseObjects::BaseObject& racer) {
    return *racer.Component<GameLogic::Components::PlayerIdentity>();
  }
  // The listed racers' ids, in list order.
  std::vector<int> RacerIds() {
    std::vector<int> ids;
    for (const auto& racer : Racers().Objects())
      ids.push_back(racer.IsMissing() ? -1 : Identity(racer.Get()).PlayerID().Value());
    return ids;
  }
  GameCore::BaseObjects::BaseObject& Racer(int id) {
    for (const auto& racer : Racers().Objects())
      if (!racer.IsMissing() && Identity(racer.Get()).PlayerID().Value() == id) return racer.Get();
    throw std::runtime_error("no listed racer " + std::to_string(id));
  }
  GameCore::BaseObjects::BaseObject& Player() { return Racer(Int("variables/actual_player_id").Value()); }
  // Where racer `id` starts.
  engine::Vec3 SpawnPoint(int id) {
    return Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points")
        .Value()
        ->SpawnPoints()
        .at(static_cast<size_t>(id))
        ->GetTransform()
        .Position();
  }
  // How many listed racers may move.
  int Movable() {
    int count = 0;
    for (const auto& racer : Racers().Objects())
      if (!racer.IsMissing() && Identity(racer.Get()).CanMove().Value()) ++count;
    return count;
  }
  // Live racer labels.
  int Labels() {
    int count = 0;
    for (engine::Component* component : world.AllComponents())
      if (component && !component->IsDestroyed() && dynamic_cast<GameLogic::Components::FlyingStatView*>(component))
        ++count;
    return count;
  }
  // Frames until every opponent of the session has arrived.
  void AwaitOpponents() {
    const size_t all = static_cast<size_t>(Int("variables/max_players").Value());
    if (!RunUntil([&] { return Racers().Objects().size() == all; }, 3.0))
      throw std::runtime_error("the opponents did not all arrive");
  }
  // Sets the hop interval of opponent `id`.
  void SetClock(int id, float interval) {
    Racer(id).Object().GetComponentInChildren<OpponentClockStandIn>()->_interval = interval;
  }

  // The clip a sound file of the pack loaded as.
  const engine::AudioClip& Clip(std::string_view name) {
    return Asset<engine::AudioClip>("sounds/" + std::string(name) + ".wav");
  }
  // The heard volume of the voice playing that clip, or nothing when none plays it.
  std::optional<float> Heard(std::string_view name) {
    const platform::NullVoice* voice = platform.Audio().PlayingVoiceOf(Clip(name));
    if (!voice) return std::nullopt;
    return voice->volume;
  }
  float MixerLevel(const char* parameter) {
    float decibels = 0.0f;
    EXPECT_TRUE(Asset<engine::AudioMixer>("audio/master_mixer").GetFloat(parameter, decibels)) << parameter;
    return decibels;
  }
  int Events(std::string_view name) const { return events->Count(name); }
  // The last event of that name.
  const sdk::AppEvent& Event(std::string_view name) const {
    for (auto it = events->events.rbegin(); it != events->events.rend(); ++it)
      if (it->name == name) return *it;
    throw std::runtime_error("no event " + std::string(name));
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const sdk::AppEvent& event : events->events) names.push_back(event.name);
    return names;
  }
  int StoredLevel() { return world.Preferences().GetInt("playerLevel", -1); }

  void ExpectNoErrors() const {
    for (const auto& entry : log->entries)
      if (entry.level == engine::LogLevel::Error) ADD_FAILURE() << entry.text << " (" << entry.context << ")";
  }

  // Declared before the world: the world's objects reach them until it is gone.
  sdk::AdCallbacks ads;
  sdk::FlagAtlas atlas = sdk::FlagAtlas::Load(hop_test::DiskFiles(), hop_test::FixturesDirectory() / ".." / ".." / "content" / sdk::kFlagAtlasIndexPath);
  engine::TypeRegistry types = SessionGameTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  platform::NullPlatform platform{world, kStep};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<sdk::MemoryEventSink> events = std::make_shared<sdk::MemoryEventSink>();
  sdk::LocalSocialSdk social{world, events};
  sdk::LocaleGeoLocation geo{world, [](std::string_view name) -> std::optional<std::string> {
                               if (name == "LANG") return std::string("de_DE.UTF-8");
                               return std::nullopt;
                             }};
  sdk::AdCallbackRaiser adRaiser{ads};
  // Simulated ads of short lengths, as the revive screen and the result screen would show them.
  sdk::SimulatedAdMediation adMediation{world, ads, {.loadDelay = 0.25, .interstitialLength = 1.0, .rewardedVideoLength = 2.0}};
  engine::ContentLibrary* library = nullptr;
};

}  // namespace session_game
