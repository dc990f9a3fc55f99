/*
 * Runs the game in a desktop window: DesktopGame owns the window, the renderer and at most one
 * running game with its drawer, sound output and frame loop, and RunDesktop drives it frame by
 * frame. The window and renderer outlast a game, so a scenario can start and stop several in one
 * window. A frame goes from window events to the frontend loop, then to drawing and presenting.
 * The seed and the error counter belong to DesktopGame and carry over from one game to the next.
 * RunDesktop folds content problems, logged errors and a failed screenshot into the exit status.
 */
#include "app/desktop/desktop_game.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "app/desktop/headless_fallback.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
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
  // Only entries of level Error count; warnings leave the exit status alone.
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

// Joins two 32-bit draws, the first in the upper half. The cast comes before the shift because
// shifting a 32-bit value by 32 is undefined.
uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// A seed is drawn once when none is given, so each game started from this object gets the same one
// unless its prepare callback changes it.
DesktopGame::DesktopGame(const engine::TypeRegistry& types, const DesktopOptions& options,
                         platform::Environment environment)
    : types_(types),
      options_(options),
      environment_(std::move(environment)),
      seed_(options.seed ? *options.seed : FreshSeed()),
      errors_(std::make_shared<ErrorCounter>()) {}

// The renderer is built on the window's target, so the window must open first. A window that fails
// to open sets noDisplay, which lets the caller tell it from a game that could not start and play
// without a display instead.
std::unique_ptr<DesktopGame> DesktopGame::Open(const engine::TypeRegistry& types, const DesktopOptions& options,
                                               const platform::Environment& environment, Failure& failure,
                                               bool startGame) {
  std::unique_ptr<DesktopGame> desktop(new DesktopGame(types, options, environment));
  desktop->window_ = platform::GlfwWindow::Open(platform::WindowOptions{}, failure.error);
  if (!desktop->window_) {
    failure.noDisplay = true;
    return nullptr;
  }
  desktop->renderer_ = std::make_unique<platform::GlRenderer>(desktop->window_->Target());
  if (startGame && !desktop->StartGame(nullptr, failure)) return nullptr;
  return desktop;
}

bool DesktopGame::StartGame(const std::function<void(startup::StartupOptions&)>& prepare, Failure& failure) {
  // The old game goes before the new one is tried, so a failed start leaves no game running.
  Stop();
  startup::StartupOptions start;
  start.files = &files_;
  start.contentDir = options_.contentDir;
  start.seed = seed_;
  start.environment = environment_;
  start.logSinks = {errors_};
  start.note = [](const std::string& text) { std::fprintf(stderr, "hoprace: %s\n", text.c_str()); };
  // Runs after the defaults are filled in, so the callback can override any of them, the content
  // directory included; the drawer below reads that directory from the same options.
  if (prepare) prepare(start);
  startup::StartupResult started = startup::StartGame(types_, start);
  if (!started.game) {
    failure.error = started.error;
    failure.problems = std::move(started.problems);
    return false;
  }
  game_ = std::move(started.game);
  engine::World& world = game_->World();
  // What draws and plays a game keeps its meshes, pictures and sounds: one of each per game.
  drawer_ = std::make_unique<platform::FrameDrawer>(*renderer_, files_, start.contentDir.string());
  // The drawer and the loop are given pointers into the game, which is why Stop destroys both
  // before it.
  drawer_->SetAdMediation(&game_->AdMediation());
  // No sound card: a silent device and one line in the log; the game plays on.
  audio_ = platform::OpenAlAudioOutput::Open(world.Log());
  if (audio_) engine::AudioSystem::Of(world).SetOutput(audio_.get());
  loop_ = std::make_unique<frontend::FrontendLoop>(world);
  loop_->SetAds(&game_->AdMediation());
  // Gives the loop the real framebuffer size before its first step, without waiting for
  // PollEvents.
  loop_->Resize(window_->FramebufferWidth(), window_->FramebufferHeight());
  return true;
}

// Flattens a failure into one line: an error "a" with problems "b" and "c" becomes "a; b; c". The
// pointer returned stays owned by this object and is valid until the next Start or Stop.
startup::RunningGame* DesktopGame::Start(const std::function<void(startup::StartupOptions&)>& prepare,
                                         std::string& error) {
  Failure failure;
  if (StartGame(prepare, failure)) return game_.get();
  error = failure.error;
  for (const engine::ContentError& problem : failure.problems) error += (error.empty() ? "" : "; ") + problem.Line();
  if (error.empty()) error = "the content in " + options_.contentDir.string() + " could not be loaded";
  return nullptr;
}

// Takes things down in the reverse order of use. The world must let go of the sound output before
// that is destroyed, and the loop, output and drawer, which were built around the game, go before
// the game itself. With no game it does nothing, so calling it twice does no harm.
void DesktopGame::Stop() {
  if (game_) engine::AudioSystem::Of(game_->World()).SetOutput(nullptr);
  loop_.reset();
  audio_.reset();
  drawer_.reset();
  game_.reset();
}

// Calling Stop here fixes the order of destruction, whatever order the members are declared in.
DesktopGame::~DesktopGame() { Stop(); }

// Needs a running game, since the pointer is not checked.
engine::World& DesktopGame::World() { return game_->World(); }

int DesktopGame::Errors() const { return errors_->errors; }

void DesktopGame::PollEvents() {
  const std::vector<platform::WindowEvent>& events = window_->PollEvents();
  // Without a game nobody can take input, so all but a close request is dropped. Once set, closed_
  // is not cleared here by later events.
  if (!loop_) {
    for (const platform::WindowEvent& e : events) closed_ = closed_ || e.kind == platform::WindowEvent::Kind::Close;
    return;
  }
  frontend::FrontendLoop& loop = *loop_;
  for (const platform::WindowEvent& e : events) {
    using Kind = platform::WindowEvent::Kind;
    switch (e.kind) {
      case Kind::PointerDown: loop.PointerPress(e.x, e.y); break;
      case Kind::PointerUp: loop.PointerRelease(e.x, e.y); break;
      case Kind::PointerMove: loop.PointerMove(e.x, e.y); break;
      case Kind::Character: loop.Character(static_cast<char32_t>(e.codepoint)); break;
      case Kind::Key: loop.KeyPress(KeyOf(e.key)); break;
      case Kind::Focus: loop.FocusChanged(e.on); break;
      case Kind::Minimised: loop.Minimised(e.on); break;
      case Kind::Close:
        closed_ = true;
        loop.Close();
        break;
    }
  }
  // The size is read again after each poll, so a resized window needs no event of its own.
  loop.Resize(window_->FramebufferWidth(), window_->FramebufferHeight());
}

void DesktopGame::Draw() {
  if (drawer_) {
    drawer_->Draw(World(), window_->FramebufferWidth(), window_->FramebufferHeight());
    return;
  }
  // With no game the frame is cleared to black, so a scenario between games still presents a
  // defined picture.
  renderer_->BeginFrame(window_->FramebufferWidth(), window_->FramebufferHeight(), {0.0f, 0.0f, 0.0f, 1.0f},
                        glm::mat4(1.0f), glm::mat4(1.0f), platform::SceneLighting{});
  renderer_->EndFrame();
}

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

// Returns 2 when the script cannot be loaded and 1 when the start, the content, the log or the
// screenshot went wrong. Otherwise it is the finished script's own status, or 0.
int RunDesktop(const engine::TypeRegistry& types, const platform::Environment& environment,
               const DesktopOptions& given) {
  std::optional<scenario::ScenarioScript> script;
  if (given.script) {
    try {
      script = scenario::LoadScenario(platform::DiskFileSystem(), given.script->string());
    } catch (const scenario::ScenarioError& e) {
      std::fprintf(stderr, "hoprace play: %s\n", e.what());
      return 2;
    }
  }
  DesktopOptions options = given;
  // A script is written for its seed; one given on the command line replaces it.
  if (!options.seed && script) options.seed = script->seed;
  DesktopGame::Failure failure;
  // With a script the window opens without a game, since the runner is handed the desktop and
  // works through it. The loop below therefore checks Running() before it touches the game.
  std::unique_ptr<DesktopGame> desktop = DesktopGame::Open(types, options, environment, failure, !script);
  if (!desktop) {
    if (failure.noDisplay)
      return PlayWithoutDisplay(types, environment, options, options.seed ? *options.seed : FreshSeed(), failure.error);
    if (!failure.problems.empty()) PrintProblems(options, failure.problems);
    else std::printf("hoprace: %s\n", failure.error.c_str());
    return 1;
  }
  std::unique_ptr<scenario::ScenarioRunner> runner;
  if (script)
    runner = std::make_unique<scenario::ScenarioRunner>(std::move(*script), *desktop, desktop->Seed(),
                                                        [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  // A scripted run, or one of a number of frames, takes one fixed step a frame as fast as it can.
  const bool scripted = runner || options.frames;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int frame = 0;
  bool written = true;
  while (true) {
    const Clock::time_point start = Clock::now();
    if (runner) {
      // The script acts before the frame's events and game step, so what it does takes effect in
      // the same frame. When it finishes, the loop ends without drawing again.
      runner->Step();
      if (runner->Finished()) break;
    }
    desktop->PollEvents();
    // Closing the window ends any run. A game that has stopped or is quitting ends only an
    // unscripted one, as a script may go on to start another.
    if (desktop->Closed() || (!runner && (!desktop->Running() || desktop->Loop().Quitting()))) break;
    if (desktop->Running()) {
      // A fixed step makes the result independent of the machine's speed. Otherwise the time
      // passed is measured from one frame's start to the next, so drawing and sleeping are
      // included.
      if (scripted) desktop->Loop().Step();
      else desktop->Loop().Advance(std::chrono::duration<double>(start - last).count());
    }
    last = start;
    desktop->Draw();
    // Frames are counted only when a number was given: with 3, the third pass makes 3 >= 3 true
    // and is the last.
    const bool lastFrame = options.frames && ++frame >= *options.frames;
    if (lastFrame && options.screenshot) {
      std::string error;
      // The pixels are read after Draw and before Present, because a buffer swap can leave the
      // back buffer's contents undefined.
      written = platform::WritePng(*options.screenshot, desktop->Width(), desktop->Height(), desktop->Pixels(), error);
      if (!written) std::printf("hoprace: %s\n", error.c_str());
    }
    desktop->Present();
    if (lastFrame) break;
    // Vertical sync paces the frames; a target frame rate below the display's caps them further.
    const double interval = desktop->Running() ? desktop->Loop().FrameInterval() : 0.0;
    // The wait runs from the frame's start, so work already done counts towards it: at an interval
    // of 0.033 s, a frame that took 0.010 s sleeps for about 0.023 s. If the moment has passed,
    // the call returns at once.
    if (!scripted && interval > 0.0)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval)));
  }
  int status = runner && runner->Finished() ? runner->ExitStatus() : 0;
  if (desktop->Running()) {
    // The player leaves: the game goes to the background and quits, so their data is saved.
    desktop->Loop().Close();
    // Problems the library has gathered by the end of play fail the run even if the script passed.
    if (!desktop->Game().Library().Problems().empty()) {
      PrintProblems(options, desktop->Game().Library().Problems());
      status = 1;
    }
  }
  // Read after Close, so errors logged while the game shuts down count too.
  if (desktop->Errors() > 0) {
    std::printf("hoprace: the game logged %d error(s)\n", desktop->Errors());
    status = 1;
  }
  // A screenshot that could not be written turns even a good run into 1.
  return written ? status : 1;
}
