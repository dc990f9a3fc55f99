// The game in a desktop window: the GLFW window and its GL renderer, OpenAL sound, and the
// shared front-end loop that turns the window's events into the engine's input and runs the
// updates. The game itself starts through the one start-up of every front end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/desktop/desktop_options.h"
#include "app/frontend/frontend_loop.h"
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

class DesktopGame {
 public:
  struct Failure {
    bool noDisplay = false;  // no window could be opened: the caller may play headless instead
    std::string error;       // why, in one line
    std::vector<engine::ContentError> problems;  // the content's, when it is what failed
  };

  // Opens the window, then starts the game in it. Nullptr with `failure` saying why.
  static std::unique_ptr<DesktopGame> Open(const engine::TypeRegistry& types, const DesktopOptions& options,
                                           const platform::Environment& environment, Failure& failure);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  frontend::FrontendLoop& Loop() { return *loop_; }
  startup::RunningGame& Game() { return *game_; }
  engine::World& World();
  // Errors the game has logged so far.
  int Errors() const;

  // Hands the window's events since the last call to the loop (a close quits the game).
  void PollEvents();
  // Draws the game as it stands into the back buffer.
  void Draw();
  // Shows the back buffer.
  void Present();
  // The last drawn frame, RGBA8, rows from the top.
  std::vector<uint8_t> Pixels() const;
  int Width() const;
  int Height() const;

 private:
  DesktopGame() = default;

  platform::DiskFileSystem files_;
  std::shared_ptr<ErrorCounter> errors_;
  // Declared in the order they are made; the window's GL context outlives the renderer, the
  // game outlives nothing it hands out.
  std::unique_ptr<platform::GlfwWindow> window_;
  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  std::unique_ptr<platform::FrameDrawer> drawer_;
  std::unique_ptr<platform::OpenAlAudioOutput> audio_;
  std::unique_ptr<frontend::FrontendLoop> loop_;
};

// `hoprace play`: the game in a window until it is closed (or for `frames` frames). Without a
// display it says so in one line and plays a headless session in the terminal. Exit status: 0
// after a clean run; 1 when the game could not start, logged an error, or the screenshot could
// not be written.
int RunDesktop(const engine::TypeRegistry& types, const platform::Environment& environment,
               const DesktopOptions& options);
