// The shipped game, headless, played by the `perfect` player. BM_SessionFrame: frames of the
// first round mid-race (5 racers, the whole track, the round screen live, no rendering).
// BM_FullSession: one whole session from start-up (the pack checked and loaded, the first
// scene built) through every round to the scene loaded again for the next session.
// BM_StartUp: from nothing to the main screen on top, the frames that take included.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/autoplay/game_ui.h"
#include "app/autoplay/player_policy.h"
#include "app/autoplay/race_player.h"
#include "app/autoplay/session_player.h"
#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "bench/callgrind_window.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "platform/null/null_platform.h"
#include "platform/storage/disk_file_system.h"
#include "tests/support/heap_counter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr uint64_t kSeed = 1;
// Far more than a session lasts: a session that does not end is a fault, not a long run.
constexpr int kFrameLimit = 60 * 60 * 10;
// The frames measured mid-race start this long after the racers are let go, and end well
// before the player's racer finishes (about 340 frames in): the result screen and the next
// round's track are not a race frame.
constexpr int kRaceWarmUpFrames = 30;
constexpr int kWindowFrames = 240;

// One running game and the player who plays it through its screens (app/autoplay).
class Session {
 public:
  Session() {
    startup::StartupOptions options;
    options.files = &files_;
    options.contentDir = HOP_CONTENT_DIR;
    options.seed = kSeed;
    // No place for the player's files: progress and analytics stay in memory.
    options.environment = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    options.note = [](const std::string&) {};
    startup::StartupResult started = startup::StartGame(AllTypes(), options);
    if (!started.game) throw std::runtime_error("the game did not start: " + started.error);
    game_ = std::move(started.game);
    platform_ = std::make_unique<platform::NullPlatform>(game_->World(), kStep);
    policy_ = autoplay::MakePolicy(autoplay::PolicySpec{}, kSeed);
    player_ = std::make_unique<autoplay::SessionPlayer>(game_->World(), game_->Library(), *policy_);
    racer_ = std::make_unique<autoplay::RacePlayer>(game_->World(), game_->Library(), *policy_);
    ui_ = std::make_unique<autoplay::GameUi>(game_->World());
  }

  // The player's racer may move.
  bool Racing() const { return racer_->Racing(); }
  bool OnMainScreen() { return ui_->CurrentScreen() == "Main"; }
  bool Over() const { return player_->Done(); }
  const std::string& Failure() const { return player_->Record().failure; }

  // One frame, the player's move first.
  void Frame() {
    player_->Step();
    platform_->Frame();
  }

 private:
  platform::DiskFileSystem files_;
  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::NullPlatform> platform_;
  std::unique_ptr<autoplay::PlayerPolicy> policy_;
  std::unique_ptr<autoplay::SessionPlayer> player_;
  std::unique_ptr<autoplay::RacePlayer> racer_;  // asked only whether the player races
  std::unique_ptr<autoplay::GameUi> ui_;         // asked only which screen is on top
};

// Runs frames until `done`: the frames run, or -1 at the limit.
template <class F>
int RunUntil(Session& session, F&& done) {
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    if (done()) return frame;
    session.Frame();
  }
  return -1;
}

void BM_SessionFrame(benchmark::State& state) {
  static bool collected = false;
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>();
    if (RunUntil(*session, [&] { return session->Racing(); }) < 0) {
      state.SkipWithError("the first round never started");
      break;
    }
    for (int i = 0; i < kRaceWarmUpFrames; ++i) session->Frame();
    state.ResumeTiming();
    {
      const hoptest::AllocationCounter counter;
      hopbench::CollectOnce(collected, [&] {
        for (int i = 0; i < kWindowFrames; ++i) session->Frame();
      });
      allocations += counter.Count();
    }
    state.PauseTiming();
    const bool stillRacing = session->Racing();
    session.reset();
    state.ResumeTiming();
    if (!stillRacing) {
      state.SkipWithError("the player's race ended within the measured frames");
      break;
    }
  }
  const double frames = static_cast<double>(state.iterations()) * kWindowFrames;
  state.counters["us_per_frame"] = benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["window_frames"] = kWindowFrames;
}
// A few fresh games, each measured over one stretch of its first round: every iteration starts
// a game, which under callgrind is most of the run.
BENCHMARK(BM_SessionFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FullSession(benchmark::State& state) {
  double frames = 0;
  for (auto _ : state) {
    Session session;
    const int played = RunUntil(session, [&] { return session.Over(); });
    if (played < 0 || !session.Failure().empty()) {
      state.SkipWithError(("the session did not end cleanly: " + session.Failure()).c_str());
      break;
    }
    frames += played;
  }
  state.counters["game_seconds"] = frames * kStep / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullSession)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    auto session = std::make_unique<Session>();
    const bool shown = RunUntil(*session, [&] { return session->OnMainScreen(); }) >= 0;
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the main screen never showed");
      break;
    }
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
