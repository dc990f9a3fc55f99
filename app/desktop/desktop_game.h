// The game in a desktop window: the GLFW window and its GL renderer, OpenAL sound, and the
// shared front-end loop that turns the window's events into the engine's input and runs the
// updates. The game itself starts through the one start-up of every front end; a scenario
// script may end it and start it again (from the same user files) while the window stays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/desktop/desktop_options.h"
#include "app/frontend/frontend_loop.h"
#include "app/scenario/scenario_host.h"
#include "app/startup/game_startup.h"
#include "platform/storage/disk_file_system.h"
#include "platform/storage/user_paths.h"

namespace engine {
class TypeRegistry;
}
namespace platform {
class FrameDrawer;
class GlfwWindow;
class GlRenderer;
class OpenAlAudioOutput;
}  // namespace platform

class ErrorCounter;

class DesktopGame final : public scenario::ScenarioHost {
 public:
  struct Failure {
    bool noDisplay = false;  // no window could be opened: the caller may play headless instead
    std::string error;       // why, in one line
    std::vector<engine::ContentError> problems;  // the content's, when it is what failed
  };

  // Opens the window; then, unless `startGame` is false (a scenario starts it), starts the game
  // in it. Nullptr with `failure` saying why.
  static std::unique_ptr<DesktopGame> Open(const engine::TypeRegistry& types, const DesktopOptions& options,
                                           const platform::Environment& environment, Failure& failure,
                                           bool startGame = true);
  ~DesktopGame() override;
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // The game's start-up, with `prepare` applied to its options first; the game before is ended.
  startup::RunningGame* Start(const std::function<void(startup::StartupOptions&)>& prepare, std::string& error) override;
  // Ends the game at once, without a quit; the window stays.
  void Stop() override;
  engine::FileSystem& Files() override { return files_; }

  // The running game and its loop; only while one runs.
  bool Running() const { return game_ != nullptr; }
  frontend::FrontendLoop& Loop() { return *loop_; }
  startup::RunningGame& Game() { return *game_; }
  engine::World& World();
  // Errors the games have logged so far.
  int Errors() const;
  // The seed of the games (given, else a fresh one for this run).
  uint64_t Seed() const { return seed_; }
  // The window was closed (its game, if any, has quit).
  bool Closed() const { return closed_; }

  // Hands the window's events since the last call to the loop (a close quits the game).
  void PollEvents();
  // Draws the game as it stands into the back buffer (the clear colour without a game).
  void Draw();
  // Shows the back buffer.
  void Present();
  // The last drawn frame, RGBA8, rows from the top.
  std::vector<uint8_t> Pixels() const;
  int Width() const;
  int Height() const;

 private:
  DesktopGame(const engine::TypeRegistry& types, const DesktopOptions& options, platform::Environment environment);
  // Starts the game; false with `failure` filled in.
  bool StartGame(const std::function<void(startup::StartupOptions&)>& prepare, Failure& failure);

  const engine::TypeRegistry& types_;
  DesktopOptions options_;
  platform::Environment environment_;
  uint64_t seed_;
  platform::DiskFileSystem files_;
  std::shared_ptr<ErrorCounter> errors_;
  bool closed_ = false;
  // Declared in the order they are made; the window's GL context outlives the renderer, the
  // game outlives what draws and plays it.
  std::unique_ptr<platform::GlfwWindow> window_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::FrameDrawer> drawer_;
  std::unique_ptr<platform::OpenAlAudioOutput> audio_;
  std::unique_ptr<frontend::FrontendLoop> loop_;
};

// `hoprace play`: the game in a window until it is closed (or for `frames` frames, or until the
// scenario script ends). Without a display it says so in one line and plays the same run
// headless in the terminal (headless_fallback.h). Exit status: 0 after a clean run; 1 when the
// game could not start, logged an error, a scenario step failed, or the screenshot could not be
// written (nor made, without a display); 2 for a script that cannot be read.
int RunDesktop(const engine::TypeRegistry& types, const platform::Environment& environment,
               const DesktopOptions& options);
