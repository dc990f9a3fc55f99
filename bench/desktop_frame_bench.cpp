// The desktop game on the shipped content, in a window (a virtual one under xvfb-run): one frame
// mid-race, the game's update plus the renderer's work on the CPU, with its heap allocations;
// and the start-up, from nothing to the first frame drawn.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/desktop_game.h"
#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "tests/app/desktop/shipped_session.h"
#include "tests/support/heap_counter.h"

namespace {

// The player's files go to a directory of the benchmark's own, removed afterwards.
class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hop_bench_home_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempHome() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

std::unique_ptr<DesktopGame> Open(const engine::TypeRegistry& types, const TempHome& home, benchmark::State& state) {
  DesktopOptions options;
  options.contentDir = HOP_CONTENT_DIR;
  options.seed = 7;
  DesktopGame::Failure failure;
  std::unique_ptr<DesktopGame> game = DesktopGame::Open(types, options, desktop_test::HomeAt(home.Dir()), failure);
  if (!game) state.SkipWithError(("no game: " + failure.error + " (./hop bench runs this under xvfb-run)").c_str());
  return game;
}

// CPU time of this thread so far, in microseconds: what the update and the drawing cost the
// game's own thread (a software GL driver's worker threads are not in it).
double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void Frame(DesktopGame& game) {
  game.Loop().Step();
  game.Draw();
}

// Plays from the start to the moment the countdown lets the racers go; false when it never does.
bool ReachTheRace(DesktopGame& game, desktop_test::ShippedSession& session) {
  int frames = 0;
  while (session.CurrentScreen() != "Main" && frames++ < 600) Frame(game);
  for (int i = 0; i < 60; ++i) Frame(game);
  session.Tap(session.ScreenPointOf("Main/StartButton"));
  while (!session.PlayerMayMove() && frames++ < 1800) Frame(game);
  return session.PlayerMayMove();
}

void BM_DesktopFrameMidRace(benchmark::State& state) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  TempHome home;
  std::unique_ptr<DesktopGame> game = Open(types, home, state);
  if (!game) return;
  desktop_test::ShippedSession session(game->World(), game->Game().Library(), game->Loop());
  if (!ReachTheRace(*game, session)) {
    state.SkipWithError("the race never started");
    return;
  }
  const engine::Vec2 ground{0.5f * static_cast<float>(game->Width()), 0.78f * static_cast<float>(game->Height())};
  const int jumpsBefore = session.PlayerJumps();
  long updateAllocations = 0;
  long drawAllocations = 0;
  double updateMicros = 0.0;
  double drawMicros = 0.0;
  int frame = 0;
  for (auto _ : state) {
    // A steady player's taps, one every 24 frames.
    if (frame++ % 24 == 0) session.Tap(ground);
    const double start = ThreadCpuMicros();
    {
      const hoptest::AllocationCounter counter;
      game->Loop().Step();
      updateAllocations += counter.Count();
    }
    const double updated = ThreadCpuMicros();
    {
      const hoptest::AllocationCounter counter;
      game->Draw();
      drawAllocations += counter.Count();
    }
    updateMicros += updated - start;
    drawMicros += ThreadCpuMicros() - updated;
  }
  using benchmark::Counter;
  state.counters["update_allocs_per_frame"] = Counter(static_cast<double>(updateAllocations), Counter::kAvgIterations);
  state.counters["draw_allocs_per_frame"] = Counter(static_cast<double>(drawAllocations), Counter::kAvgIterations);
  state.counters["update_cpu_us"] = Counter(updateMicros, Counter::kAvgIterations);
  state.counters["draw_cpu_us"] = Counter(drawMicros, Counter::kAvgIterations);
  state.counters["player_jumps"] = static_cast<double>(session.PlayerJumps() - jumpsBefore);
  state.counters["round_on"] = session.CurrentScreen() == "Round" ? 1 : 0;
}
// Four seconds of the race (round_on: still racing at the end).
BENCHMARK(BM_DesktopFrameMidRace)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  for (auto _ : state) {
    TempHome home;
    std::unique_ptr<DesktopGame> game = Open(types, home, state);
    if (!game) return;
    game->PollEvents();
    Frame(*game);
    game->Present();
    benchmark::DoNotOptimize(game->Pixels());  // waits until the frame is really drawn
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
