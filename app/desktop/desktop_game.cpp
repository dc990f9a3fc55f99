#include "app/desktop/desktop_game.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/headless/play_command.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/openal_audio_output.h"
#include "platform/desktop/png_file.h"
#include "platform/gl/frame_drawer.h"
#include "platform/gl/gl_renderer.h"

// Counts the errors the game logs, so a run that went wrong does not pass for a good one.
class ErrorCounter final : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error) ++errors;
  }
  int errors = 0;
};

namespace {

frontend::Key KeyOf(platform::WindowKey key) {
  switch (key) {
    case platform::WindowKey::Space: return frontend::Key::Space;
    case platform::WindowKey::Enter: return frontend::Key::Enter;
    case platform::WindowKey::Backspace: return frontend::Key::Backspace;
  }
  return frontend::Key::Space;
}

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

std::unique_ptr<DesktopGame> DesktopGame::Open(const engine::TypeRegistry& types, const DesktopOptions& options,
                                               const platform::Environment& environment, Failure& failure) {
  std::unique_ptr<DesktopGame> desktop(new DesktopGame());
  desktop->window_ = platform::GlfwWindow::Open(platform::WindowOptions{}, failure.error);
  if (!desktop->window_) {
    failure.noDisplay = true;
    return nullptr;
  }
  desktop->errors_ = std::make_shared<ErrorCounter>();
  startup::StartupOptions start;
  start.files = &desktop->files_;
  start.contentDir = options.contentDir;
  start.seed = options.seed ? *options.seed : FreshSeed();
  start.environment = environment;
  start.logSinks = {desktop->errors_};
  start.note = [](const std::string& text) { std::fprintf(stderr, "hoprace: %s\n", text.c_str()); };
  startup::StartupResult started = startup::StartGame(types, start);
  if (!started.game) {
    failure.error = started.error;
    failure.problems = std::move(started.problems);
    return nullptr;
  }
  desktop->game_ = std::move(started.game);
  engine::World& world = desktop->game_->World();
  desktop->renderer_ = std::make_unique<platform::GlRenderer>(desktop->window_->Target());
  desktop->drawer_ = std::make_unique<platform::FrameDrawer>(*desktop->renderer_, desktop->files_, options.contentDir.string());
  desktop->drawer_->SetAdMediation(&desktop->game_->AdMediation());
  // No sound card: a silent device and one line in the log; the game plays on.
  desktop->audio_ = platform::OpenAlAudioOutput::Open(world.Log());
  if (desktop->audio_) engine::AudioSystem::Of(world).SetOutput(desktop->audio_.get());
  desktop->loop_ = std::make_unique<frontend::FrontendLoop>(world);
  desktop->loop_->SetAds(&desktop->game_->AdMediation());
  desktop->loop_->Resize(desktop->window_->FramebufferWidth(), desktop->window_->FramebufferHeight());
  return desktop;
}

DesktopGame::~DesktopGame() {
  if (game_) engine::AudioSystem::Of(game_->World()).SetOutput(nullptr);
}

engine::World& DesktopGame::World() { return game_->World(); }

int DesktopGame::Errors() const { return errors_->errors; }

void DesktopGame::PollEvents() {
  frontend::FrontendLoop& loop = *loop_;
  for (const platform::WindowEvent& e : window_->PollEvents()) {
    using Kind = platform::WindowEvent::Kind;
    switch (e.kind) {
      case Kind::PointerDown: loop.PointerPress(e.x, e.y); break;
      case Kind::PointerUp: loop.PointerRelease(e.x, e.y); break;
      case Kind::PointerMove: loop.PointerMove(e.x, e.y); break;
      case Kind::Character: loop.Character(static_cast<char32_t>(e.codepoint)); break;
      case Kind::Key: loop.KeyPress(KeyOf(e.key)); break;
      case Kind::Focus: loop.FocusChanged(e.on); break;
      case Kind::Minimised: loop.Minimised(e.on); break;
      case Kind::Close: loop.Close(); break;
    }
  }
  loop.Resize(window_->FramebufferWidth(), window_->FramebufferHeight());
}

void DesktopGame::Draw() { drawer_->Draw(World(), window_->FramebufferWidth(), window_->FramebufferHeight()); }

void DesktopGame::Present() { window_->SwapBuffers(); }

std::vector<uint8_t> DesktopGame::Pixels() const { return renderer_->ReadPixels(); }

int DesktopGame::Width() const { return renderer_->Width(); }

int DesktopGame::Height() const { return renderer_->Height(); }

namespace {

void PrintProblems(const DesktopOptions& options, const std::vector<engine::ContentError>& problems) {
  std::printf("hoprace: the content in %s has problems:\n", options.contentDir.string().c_str());
  for (const engine::ContentError& problem : problems) std::printf("  %s\n", problem.Line().c_str());
}

}  // namespace

int RunDesktop(const engine::TypeRegistry& types, const platform::Environment& environment,
               const DesktopOptions& options) {
  DesktopGame::Failure failure;
  std::unique_ptr<DesktopGame> desktop = DesktopGame::Open(types, options, environment, failure);
  if (!desktop) {
    if (failure.noDisplay) {
      std::printf("hoprace: %s: playing a headless session in the terminal instead\n", failure.error.c_str());
      std::fflush(stdout);
      return RunPlay(types, environment, PlayOptions{.contentDir = options.contentDir.string()});
    }
    if (!failure.problems.empty()) PrintProblems(options, failure.problems);
    else std::printf("hoprace: %s\n", failure.error.c_str());
    return 1;
  }
  frontend::FrontendLoop& loop = desktop->Loop();
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int frame = 0;
  bool written = true;
  while (!loop.Quitting()) {
    const Clock::time_point start = Clock::now();
    desktop->PollEvents();
    if (loop.Quitting()) break;
    if (options.frames) {
      loop.Step();
    } else {
      loop.Advance(std::chrono::duration<double>(start - last).count());
    }
    last = start;
    desktop->Draw();
    ++frame;
    if (options.frames && frame >= *options.frames) {
      if (options.screenshot) {
        std::string error;
        written = platform::WritePng(*options.screenshot, desktop->Width(), desktop->Height(), desktop->Pixels(), error);
        if (!written) std::printf("hoprace: %s\n", error.c_str());
      }
      loop.Close();
    }
    desktop->Present();
    // Vertical sync paces the frames; a target frame rate below the display's caps them further.
    // Scripted runs of a number of frames go as fast as they can.
    const double interval = loop.FrameInterval();
    if (!options.frames && interval > 0.0)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval)));
  }
  if (!desktop->Game().Library().Problems().empty()) {
    PrintProblems(options, desktop->Game().Library().Problems());
    return 1;
  }
  if (desktop->Errors() > 0) {
    std::printf("hoprace: the game logged %d error(s)\n", desktop->Errors());
    return 1;
  }
  return written ? 0 : 1;
}
