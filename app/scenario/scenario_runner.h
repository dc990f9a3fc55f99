// Follows a scenario script against a running game, one call before each frame. The front end
// owns the frame loop and the game (through ScenarioHost):
//
//   scenario::ScenarioRunner runner(script, host, seed, output);
//   while (true) {
//     runner.Step();               // before the frame's update: input, app events, checks
//     if (runner.Finished()) break;
//     platform.Frame();            // one frame of the game
//   }
//   return runner.ExitStatus();    // 0: every expectation held; 1: a step failed
//
// The runner starts the game in its first Step. Lines go to `output` (see ScenarioRecorder),
// ending with {"kind":"passed"} or {"kind":"failed","step":...,"reason":...}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/scenario_recorder.h"
#include "app/scenario/scenario_script.h"

namespace startup {
class RunningGame;
}
namespace autoplay {
class GameUi;
class PlayerPolicy;
class RacePlayer;
}  // namespace autoplay

namespace scenario {

class ScenarioHost;

class ScenarioRunner {
 public:
  ScenarioRunner(ScenarioScript script, ScenarioHost& host, uint64_t seed, ScenarioRecorder::Output output);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Runs the steps that can run before the coming frame; a step that waits ends the call.
  void Step();
  bool Finished() const { return finished_; }
  // 0 when every step held, 1 when one failed; meaningful once Finished.
  int ExitStatus() const { return failed_ ? 1 : 0; }

 private:
  enum class Outcome { Done, Waiting, Failed };
  Outcome Run(const ScenarioStep& step);
  Outcome RunWithGame(const ScenarioStep& step, startup::RunningGame& game);
  Outcome Fail(const std::string& reason);
  Outcome StartGame();
  void EndGame();
  void ApplyAds();
  // Whether a wait step's timeout (real time, so it also runs out while game time stands
  // still) is over.
  bool TimedOut(const ScenarioStep& step) const;
  // The first event from the cursor on that the step matches; moves the cursor past it.
  bool MatchEvent(const ScenarioStep& step);
  bool MatchLog(const ScenarioStep& step);
  Outcome ExpectVariable(const ScenarioStep& step, startup::RunningGame& game);
  Outcome ExpectPreference(const ScenarioStep& step);

  ScenarioScript script_;
  ScenarioHost& host_;
  uint64_t seed_;
  ScenarioRecorder recorder_;
  startup::RunningGame* game_ = nullptr;
  std::unique_ptr<autoplay::GameUi> ui_;
  std::optional<std::string> preferencesFile_;  // of the game running now or last
  size_t next_ = 0;
  bool everStarted_ = false;
  bool stepStarted_ = false;
  double stepStartedAt_ = 0.0;
  double stepStartedReal_ = 0.0;
  bool finished_ = false;
  bool failed_ = false;
  std::optional<engine::Vec2> releaseAt_;
  size_t eventCursor_ = 0;
  size_t logCursor_ = 0;
  AdOutcomes ads_;
  std::unique_ptr<autoplay::PlayerPolicy> policy_;
  std::unique_ptr<autoplay::RacePlayer> racer_;
  int plays_ = 0;
};

}  // namespace scenario
