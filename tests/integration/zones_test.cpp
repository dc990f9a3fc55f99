// Rounds on tests/fixtures/zones_game: a track with one chunk of each kind (a blinking hazard
// dangerous for the track's first 3 s, a pulse obstacle set off from an entry zone, a stay
// zone, a carrier, a moving-hazard spawner and the finish) raced by opponents that look one
// line ahead. The checks read what the game itself reads: the racers' identities and places,
// the round handler, the session table and the analytics events.
#include <gtest/gtest.h>
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/base_objects/base_object_commands/action_base_object_command.h"
#include "game/core/variables/float_variable.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "tests/support/game/session_game_world.h"

namespace session_game {
namespace {

using GameLogic::Components::PlayerIdentity;

constexpr float kBlinkingLineZ = 6.0f;  // line 3
constexpr float kReleaseTime = 1.5f;

// Watches every racer after each frame: knock-outs (a racer stopped while the others race on
// and it has not finished), where they happened, and how each knocked-out racer came back.
struct RaceWatch {
  struct KnockOut {
    int id;
    float z;
    double at;
  };
  struct Return {
    int id;
    double at;
    bool onSpawnPoint;
    bool enabled;
  };

  explicit RaceWatch(SessionGame& game) : game(game) {}

  void Look() {
    const auto& completed = game.Handler().CompletedPlayers();
    for (const auto& entry : game.Racers().Objects()) {
      GameCore::BaseObjects::BaseObject* racer = entry.Lock();
      if (!racer) continue;
      PlayerIdentity& identity = SessionGame::Identity(*racer);
      const size_t id = static_cast<size_t>(identity.PlayerID().Value());
      if (moving.size() <= id) moving.resize(id + 1, false), out.resize(id + 1, false);
      const bool now = identity.CanMove().Value();
      const bool finished = std::find(completed.begin(), completed.end(), &identity) != completed.end();
      const engine::Vec3 at = racer->Object().GetTransform().Position();
      if (moving[id] && !now && !finished && !game.PlayerLost()) {
        knockOuts.push_back({static_cast<int>(id), at.z, game.world.Time().GameTime()});
        out[id] = true;
      } else if (out[id] && now) {
        out[id] = false;
        returns.push_back({static_cast<int>(id), game.world.Time().GameTime(), at == game.SpawnPoint(static_cast<int>(id)),
                           racer->IsActiveAndEnabled() && racer->Object().ActiveInHierarchy()});
      }
      moving[id] = now;
    }
  }
  int KnockOutsOn(float z, bool opponents) const {
    const int player = game.Int("variables/actual_player_id").Value();
    return static_cast<int>(std::count_if(knockOuts.begin(), knockOuts.end(), [&](const KnockOut& k) {
      return std::abs(k.z - z) < 1.0f && (k.id != player) == opponents;
    }));
  }

  SessionGame& game;
  std::vector<bool> moving;
  std::vector<bool> out;
  std::vector<KnockOut> knockOuts;
  std::vector<Return> returns;
};

struct ZonesIntegration : testing::Test {
  ZonesIntegration() : game(4, "zones_game"), watch(game) {}

  // Start-up, the start of the session, the opponents' arrival, and the round's start.
  void StartRace(float deadRate) {
    game.Asset<GameCore::Variables::FloatVariable>("variables/ai_dead_rate").SetValue(deadRate);
    game.StartUp();
    game.NextState();
    game.AwaitOpponents();
    WatchTheHammer();
    game.Controller().SetMovement(true);
  }
  void WatchTheHammer() {
    std::vector<GameLogic::Components::ObstacleIdentity*> obstacles;
    game.Track()->GetComponentsInChildren(obstacles);
    for (auto* obstacle : obstacles)
      if (obstacle->Object().Name() == "Hammer") obstacle->OnBecomeDangerous().Insert(&hammerDangerous);
  }
  template <class F>
  bool Race(F done, double seconds) {
    return game.RunUntil(
        [&] {
          watch.Look();
          return done();
        },
        seconds);
  }
  // The player's hops, one every `frames` frames, `hops` of them (each still watched).
  void Hop(int hops, int frames = 10) {
    for (int i = 0; i < hops; ++i) {
      game.Tap();
      watch.Look();
      Race([] { return false; }, (frames - 1) * kStep);
    }
  }
  int OpponentsFinished() {
    int count = 0;
    for (const auto& identity : game.Handler().CompletedPlayers())
      if (identity.Lock() && identity->PlayerID().Value() != 0) ++count;
    return count;
  }
  std::vector<sdk::AppEventValue> DeathTypes() const {
    std::vector<sdk::AppEventValue> types;
    for (const sdk::AppEvent& event : game.events->events)
      if (event.name == "PlayerDeath") types.push_back(event.parameters.at("deathType"));
    return types;
  }
  // Each opponent has been knocked out on the blinking hazard and has come back.
  bool EveryOpponentCameBackFromTheHazard() {
    for (int id : game.RacerIds()) {
      if (id == 0) continue;
      const bool out = std::any_of(watch.knockOuts.begin(), watch.knockOuts.end(), [&](const RaceWatch::KnockOut& k) {
        return k.id == id && std::abs(k.z - kBlinkingLineZ) < 1.0f;
      });
      const bool back = std::any_of(watch.returns.begin(), watch.returns.end(), [&](const RaceWatch::Return& r) { return r.id == id; });
      if (!out || !back) return false;
    }
    return true;
  }

  bool DangerAheadOfThePlayer() {
    std::vector<GameLogic::Components::ObstacleIdentity*> obstacles;
    game.Track()->GetComponentsInChildren(obstacles);
    const float next = game.Player().Object().GetTransform().Position().z + 2.0f;
    return std::any_of(obstacles.begin(), obstacles.end(), [&](const auto* o) {
      return !o->IsSafe() && std::abs(o->Object().GetTransform().Position().z - next) < 1.0f;
    });
  }
  // The carrier makes the point a racer follows under itself, and keeps it.
  bool CarrierTookARacer() {
    engine::Transform* platform = game.Track()->GetTransform().Find("Carrier/Platform");
    return platform && platform->Find("FollowPoint");
  }
  // The knock-outs and returns seen, for failure messages.
  std::string Told() const {
    std::string text;
    for (const RaceWatch::KnockOut& k : watch.knockOuts)
      text += "racer " + std::to_string(k.id) + " out at z " + std::to_string(k.z) + ", t " + std::to_string(k.at) + "\n";
    for (const RaceWatch::Return& r : watch.returns)
      text += "racer " + std::to_string(r.id) + " back at t " + std::to_string(r.at) + "\n";
    return text;
  }

  SessionGame game;
  RaceWatch watch;
  int hammerTurns = 0;
  GameCore::BaseObjects::BaseObjectCommands::ActionBaseObjectCommand hammerDangerous{[this] { ++hammerTurns; }};
};

TEST_F(ZonesIntegration, AtDeadRateZeroTheOpponentsWaitOutTheHazardAndTheStandingPlayerIsEliminated) {
  ListRuns lost(game.List("commands/player_lost"));
  StartRace(0.0f);
  ASSERT_TRUE(Race([&] { return lost.Runs() == 1; }, 60.0)) << "the three opponents never all finished";

  EXPECT_EQ(watch.KnockOutsOn(kBlinkingLineZ, true), 0) << "no opponent hops into the blinking hazard";
  EXPECT_GT(hammerTurns, 0) << "the entry zone set off the hammer";
  EXPECT_TRUE(CarrierTookARacer()) << "a racer rode the carrier";
  EXPECT_EQ(OpponentsFinished(), 3);
  ASSERT_NE(game.Table().LostPlayers()[0], nullptr);
  EXPECT_EQ(game.Table().LostPlayers()[0]->PlayerID, 0) << "the player, who never moved, is the one left over";
  EXPECT_EQ(DeathTypes(), (std::vector<sdk::AppEventValue>{sdk::AppEventValue(1)})) << "eliminated, never knocked out";
}

TEST_F(ZonesIntegration, AtDeadRateOneTheOpponentsHopIntoTheHazardAndComeBackOnTheirSpawnPoints) {
  ListRuns completed(game.List("commands/round_completed"));
  ListRuns lost(game.List("commands/player_lost"));
  StartRace(1.0f);
  Hop(3);  // the player too: onto the hazard while it is dangerous
  ASSERT_TRUE(Race([&] { return EveryOpponentCameBackFromTheHazard(); }, 8.0)) << Told();

  EXPECT_EQ(watch.KnockOutsOn(kBlinkingLineZ, false), 1);
  for (const RaceWatch::KnockOut& k : watch.knockOuts) {
    const auto back = std::find_if(watch.returns.begin(), watch.returns.end(),
                                   [&](const RaceWatch::Return& r) { return r.id == k.id && r.at > k.at; });
    if (back == watch.returns.end()) continue;  // still out
    EXPECT_NEAR(back->at - k.at, kReleaseTime, kStep + 1e-6) << "racer " << k.id;
    EXPECT_TRUE(back->onSpawnPoint) << "racer " << k.id;
    EXPECT_TRUE(back->enabled) << "racer " << k.id;
  }
  EXPECT_EQ(DeathTypes(), (std::vector<sdk::AppEventValue>{sdk::AppEventValue(0)}))
      << "of all those knock-outs only the human player's is reported";

  // Everyone races for the finish now, the opponents as carefully as the player, who holds a
  // hop while the line ahead is dangerous (else all would walk into the hammer's pulse for
  // ever): the racer left over when the round is decided goes.
  game.Asset<GameCore::Variables::FloatVariable>("variables/ai_dead_rate").SetValue(0.0f);
  const std::vector<int> listed = game.RacerIds();
  ASSERT_TRUE(Race(
      [&] {
        if (game.world.Time().FrameCount() % 10 == 0 && !DangerAheadOfThePlayer())
          game.world.Input().QueuePointerRelease({100.0f, 100.0f});
        return completed.Runs() + lost.Runs() == 1;
      },
      60.0)) << Told();
  std::vector<int> finished;
  for (const auto& identity : game.Handler().CompletedPlayers()) finished.push_back(identity->PlayerID().Value());
  ASSERT_EQ(finished.size(), 3u);
  ASSERT_NE(game.Table().LostPlayers()[0], nullptr);
  const int eliminated = game.Table().LostPlayers()[0]->PlayerID;
  EXPECT_EQ(std::count(finished.begin(), finished.end(), eliminated), 0);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), eliminated), 1);
  EXPECT_EQ(game.PlayerLost(), eliminated == 0);
  EXPECT_EQ(game.RacerIds().size(), eliminated == 0 ? 4u : 3u) << "an eliminated opponent leaves; the player stays for a revive";
}

}  // namespace
}  // namespace session_game
