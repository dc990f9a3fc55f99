// The player's knock-out mid-race touches the heap in no frame once the first round has run: the
// racer is stopped, its worker started, its tweens killed, the analytics line built and the
// event handed to the SDK, all in memory kept from the first round's knock-out. The SDK's own
// storage is left out: the events go to a sink that only counts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay/game_ui.h"
#include "app/autoplay/player_policy.h"
#include "app/autoplay/race_player.h"
#include "app/autoplay/session_player.h"
#include "app/headless/headless_game.h"
#include "app/headless/scratch_home.h"
#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/players_killer.h"
#include "sdk/social/app_event_sink.h"
#include "tests/support/heap_counter.h"

namespace {

constexpr uint64_t kSeed = 1;
constexpr int kFrameLimit = 60 * 60 * 10;
// The player is knocked out this many frames into each race.
constexpr int kKnockOutFrame = 120;

std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

// Takes the analytics events in place of the file, as an SDK takes them into its own buffer:
// it keeps nothing but the number of the player's knock-outs.
class KnockOutCounter final : public sdk::AppEventSink {
 public:
  void Write(const sdk::AppEvent& event) override {
    if (event.name == "PlayerDeath") ++knockOuts;
  }
  int knockOuts = 0;
};

TEST(SteadyRace, KnockingThePlayerOutMidRaceTouchesNoHeap) {
  ScratchHome home;
  HeadlessGame game(AllTypes(), ShippedContent(), home.Dir(), kSeed);
  auto events = std::make_shared<KnockOutCounter>();
  std::string error;
  startup::RunningGame* running = game.Start(
      [&](startup::StartupOptions& options) {
        options.wrapEvents = [events](engine::World&, std::shared_ptr<sdk::AppEventSink>) { return events; };
      },
      error);
  ASSERT_NE(running, nullptr) << error;
  engine::World& world = running->World();
  const std::unique_ptr<autoplay::PlayerPolicy> policy = autoplay::MakePolicy(autoplay::PolicySpec{}, kSeed);
  autoplay::SessionPlayer player(world, running->Library(), *policy);
  autoplay::RacePlayer racer(world, running->Library(), *policy);
  autoplay::GameUi ui(world);

  int resultsSeen = 0;
  int raceFrames = 0;  // since the racers were let go in this round; 0 before
  int checked = 0;
  std::string allocating;  // "frame N: M" for each knock-out frame that allocated
  std::string before = ui.CurrentScreen();
  for (int frame = 0; frame < kFrameLimit && !player.Done(); ++frame) {
    if (before != "Round") raceFrames = 0;
    else if (raceFrames > 0 || racer.Racing()) ++raceFrames;
    GameLogic::Components::PlayerIdentity* human = nullptr;
    if (raceFrames == kKnockOutFrame && racer.Racing())
      human = racer.Player()->Component<GameLogic::Components::PlayerIdentity>();
    auto* core = GameCore::Controllers::ControllersCore::Instance(world);
    auto* killer = core ? core->Controller<GameLogic::Controllers::PlayersKiller>() : nullptr;
    const bool knockOut = human && killer;
    const int knockedOut = events->knockOuts;
    long allocations = 0;
    {
      const hoptest::AllocationCounter counter;
      // As a hazard does it, between two frames of the race.
      if (knockOut) killer->KillPlayer(*human, 1.5f);
      player.Step();
      game.Frame();
      allocations = counter.Count();
    }
    const std::string after = ui.CurrentScreen();
    if (after == "Result" && before != "Result") ++resultsSeen;
    if (knockOut && resultsSeen > 0 && after == "Round") {
      ++checked;
      EXPECT_EQ(events->knockOuts, knockedOut + 1) << "frame " << frame << ": the knock-out was not reported";
      if (allocations) allocating += " frame " + std::to_string(frame) + ": " + std::to_string(allocations);
    }
    before = after;
  }
  ASSERT_TRUE(player.Done()) << "the session did not end";
  EXPECT_EQ(player.Record().failure, "");
  EXPECT_GE(checked, 2) << "too few races after the first round";
  EXPECT_EQ(allocating, "") << "of " << checked << " knock-outs";
}

}  // namespace
